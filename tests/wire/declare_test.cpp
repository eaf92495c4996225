// Records declared outside the wire model, as other rooms declare theirs.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/errors.h"
#include "core/json.h"
#include "wire/enumerations.h"
#include "wire/record/map.h"

#include "wire/record/compile_tables.h"

namespace harbour {
namespace {

namespace wire = quennath::wire;
namespace json = quennath::json;

QUENNATH_ENUM(Weather, Fair, Foul);

using Cargo = wire::Map<std::string, double>;

QUENNATH_RECORD(Ship,
    (std::optional<wire::PlayerId>, Captain),
    (int, HPLeft, Optional, 3),
    (Cargo, Hold));

// Day and Sky belong to both cases. AtSea names its own tag, "Sailing", which is what the JSON's
// type carries.
QUENNATH_UNION_SHARING(Voyage, ((int, Day), (Weather, Sky)),
    ((AtSea, "Sailing"), (Ship, Vessel)),
    (Moored, (std::shared_ptr<int>, Berth)));

TEST(Declaring, WorksInAnyNamespace) {
  const auto document = json::Document::Parse(
      R"({"type":"Sailing","day":2,"sky":"Foul","vessel":{"captain":"Two","hold":{"Tea":1.5}}})");

  const auto voyage = wire::Read<Voyage>(document.Root());

  EXPECT_EQ(voyage.Day(), 2);
  EXPECT_EQ(voyage.Sky(), Weather::Foul);
  // The text had no hpLeft, so the declared default of 3 was taken, and it is written out like a
  // value that was sent.
  EXPECT_EQ(wire::Write(voyage.Get<Voyage::AtSea>().Vessel),
            R"({"captain":"Two","hpLeft":3,"hold":{"Tea":1.5}})");
  // The root is the voyage, with neither captain nor hold, and HPLeft is the one member of Ship
  // marked Optional.
  EXPECT_THROW(wire::Read<Ship>(document.Root()), json::JsonError);
}

TEST(Declaring, AMemberOfAnyOtherClassIsComparedAndPrintedButNeverJson) {
  const auto berth = std::make_shared<int>();
  const Voyage voyage = Voyage::Moored{.Berth = berth};

  // Shared pointers compare by address, so the same berth is needed for equality; a default Moored
  // holds a null one.
  EXPECT_EQ(voyage, Voyage::Moored{.Berth = berth});
  EXPECT_NE(voyage, Voyage::Moored{});
  EXPECT_EQ(wire::Print(voyage), "Moored { Day = 0, Sky = Fair, Berth = object }");
  EXPECT_THROW(wire::Write(voyage), quennath::NotSupportedError);
}

TEST(Declaring, ANumberThatJsonCannotHoldIsNotWritten) {
  // JSON has no notation for infinity, so writing throws instead of producing text that no parser
  // would take.
  const Ship ship{.Hold = {{"Tea", std::numeric_limits<double>::infinity()}}};
  EXPECT_THROW(wire::Write(ship), quennath::NotSupportedError);
}

}  // namespace
}  // namespace harbour
