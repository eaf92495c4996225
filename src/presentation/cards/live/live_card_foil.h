#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/shader_warmup.h"
#include "presentation/cards/live/live_card_face.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

/// The settings of one foil look, and what writes them into a material of the holo shader: the foil
/// style, the signature treatment (a shader keyword), where on the card the signature effect sits,
/// and the art's depth and subject maps. The table of signature foils by card serial, the plain
/// foil and the foil clock that every holo material shares live here too. The tables are built once
/// and never change, so a foil is shared by every card of its serial. Main thread.
struct LiveCardFoil {
  static constexpr std::string_view Shader = "Quennath/Live Card Holo";
  /// Where the foil's textures are among the built-in resources.
  static constexpr std::string_view MapFolder = "LiveCard/Holo/";

  /// Written as "_Style".
  enum class Kind : std::int32_t { Holo = 0, ReverseHolo = 1, Etched = 2, Cosmos = 3, Rain = 4 };

  /// Written as "_Signature", and chosen in the shader by the keyword of the same number.
  enum class Signature : std::int32_t {
    None,
    Phoenix,
    Zuded,
    Deus,
    Snowman,
    Mirror,
    Return,
    Grail,
    Ascension,
    Double,
    Gluttony,
    Nexus,
    Alchemy,
    Radiance,
    Messenger,
    Martyr,
    Priestess,
    Imp,
    Salvager,
    Bear,
    Idol,
    Golem,
    Roar,
    Nemesis,
    Dancer,
    Temple,
    Scrapyard,
    GoldDragon,
    GoldKnight,
    Repair,
    Ignite,
    Archmage,
    Demonbound,
    Ixiala,
    Seraphina,
    Pestilence,
    Adelaide,
    Cleanup,
    Future,
    StartOver,
    Lance,
    Azuris,
  };
  static constexpr int Signatures = 42;

  /// "_SIGNATURE_" and the signature's name in capitals, by signature number.
  static const std::array<std::string, Signatures>& Keywords();
  /// Frame texture name to frame number ("_Frame"); a frame not listed counts as 4.
  static const std::map<std::string, int, std::less<>>& Frames();
  static constexpr int OtherFrame = 4;

  /// The signature foils by card serial.
  static const std::map<std::string, LiveCardFoil, std::less<>>& Printings();
  /// The one foil of every card printed in the plain foil finish.
  static const LiveCardFoil& Plain();

  /// The foil of a printing in that finish; none for a card that is not foiled.
  static const LiveCardFoil* For(std::optional<std::string_view> serial, wire::Finish finish);
  /// Whether the printing exists in the signature finish.
  static bool HasSignature(std::optional<std::string_view> serial);

  /// The moment every foil shows, in seconds: the one held, else the time since start-up.
  static float Clock();
  /// Stills every foil at `clock`, for pictures that must come out alike.
  static void Hold(float clock);
  static void Release();

  /// Gives every signature treatment the graphics states recorded for any signature keyword of the
  /// same holo pass and other keywords. Answers how many variants it added.
  static int AddSignatures(render::RecordedVariants* collection);

  /// A point in art coordinates (y down) through the card's art rectangle to card texture
  /// coordinates (v up).
  static Vec2 CardUv(const Rect& rect, Vec2 point);

  LiveCardFoil(Kind kind, Signature signature) : Foil(kind), Signed(signature) {}

  /// Writes the foil into a holo material. `face` may be none. Without a serial (the art is
  /// withheld) no depth or subject map is used.
  void Apply(render::Material& material, const LiveCardFace* face,
             std::optional<std::string_view> serial) const {
    if (!face) return Apply(material, std::nullopt, std::nullopt, serial);
    const std::optional<std::string> frame = face->FrameName();
    Apply(material, face->ArtRect(), frame, serial);
  }
  /// The same from what it reads of a face: the art rectangle and the frame texture's name.
  void Apply(render::Material& material, std::optional<Rect> artRect,
             std::optional<std::string_view> frameName,
             std::optional<std::string_view> serial) const;

  Kind Foil;
  Signature Signed;
  float ArtLines = 1;
  float FarEffect = 2;
  float Parallax = 0.07F;
  /// The centre of the signature effect in card texture coordinates (v up).
  Vec2 Origin{0.5F, 0.5F};
  /// Two further points of the effect, in card texture coordinates.
  Vec4 Points{0.5F, 0.5F, 0.5F, 0.5F};
  /// The centre in fractions of the art rectangle, y down; replaces `Origin`.
  std::optional<Vec2> ArtOrigin;
  /// The two points in art coordinates; replaces `Points`.
  std::optional<Vec4> ArtPoints;
  /// Radii in fractions of the art's width and height; replaces `Points` without `ArtPoints`.
  std::optional<Vec2> ArtRadii;
};

}  // namespace quennath::presentation
