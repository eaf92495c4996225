/*
 * Starts the built sandbox program as a child process and tests it from the outside, through its
 * output lines, its exit status, its two ports and the files in its folder. The helper class ties
 * the child's life to an object: the constructor starts it, reading a line waits for it, and the
 * destructor ends it if the test has not. The addresses and the login come from the first output
 * line, so that line has to be read before anything else can be asked of the program.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/http.h"
#include "core/json.h"
#include "session/server/server_address.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "support/temporary_folder.h"

namespace quennath {
namespace {

using namespace std::chrono_literals;

/// The sandbox program, started as `scripts/run` and the journeys start it.
class Program {
 public:
  // Forks, and in the child points standard output at the pipe before the program takes over. Port
  // 0 lets the system pick free ports, so runs don't collide and the real ports are known only
  // from the output. If the program can't be started, the child exits with 127 and the first Line
  // comes back empty.
  explicit Program(const std::filesystem::path& data) {
    int pipe[2];
    if (::pipe(pipe) != 0) throw IoError("no pipe");
    process_ = ::fork();
    if (process_ == 0) {
      ::dup2(pipe[1], STDOUT_FILENO);
      ::close(pipe[0]);
      ::close(pipe[1]);
      const std::string folder = data.string();
      ::execl(QUENNATH_SANDBOX_PROGRAM, QUENNATH_SANDBOX_PROGRAM, "--data", folder.c_str(),
              "--web-port", "0", "--game-port", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe[1]);
    // The parent has closed its own write end by now. If it kept that open, reading would never
    // meet the end of the output after the child is gone.
    output_ = ::fdopen(pipe[0], "r");
  }

  ~Program() {
    // Covers a test that leaves early, for instance on a failed ASSERT. The wait after the kill
    // keeps the dead child from lingering as a zombie.
    if (process_ > 0 && !ended_) {
      ::kill(process_, SIGKILL);
      ::waitpid(process_, nullptr, 0);
    }
    if (output_) std::fclose(output_);
  }

  /// One line of its output; empty at its end.
  std::string Line() {
    // Blocks until a newline or the end of the output, so it also serves to wait until the program
    // has something to say. A blank line and the end look the same to the caller.
    std::string line;
    for (int c = std::fgetc(output_); c != EOF && c != '\n'; c = std::fgetc(output_)) {
      line += static_cast<char>(c);
    }
    return line;
  }

  /// Asks it to stop, and gives its exit status.
  int Stop() {
    ::kill(process_, SIGTERM);
    int status = 0;
    ::waitpid(process_, &status, 0);
    // The process has been waited for, so its number may be given to another one. The flag keeps
    // the destructor from killing that.
    ended_ = true;
    // A child ended by a signal has no exit status and gives -1, which can't be mistaken for a
    // clean exit of 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t process_ = -1;
  std::FILE* output_ = nullptr;
  bool ended_ = false;
};

// Tells whether something accepts a TCP connection at a "host:port" address, without sending
// anything. The host must be an IPv4 address in digits, since inet_pton resolves no names.
bool Answers(std::string_view address) {
  const auto colon = address.rfind(':');
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port =
      htons(static_cast<std::uint16_t>(std::stoi(std::string(address.substr(colon + 1)))));
  ::inet_pton(AF_INET, std::string(address.substr(0, colon)).c_str(), &peer.sin_addr);
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const bool connected =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
  ::close(socket);
  return connected;
}

TEST(SandboxProgram, PrintsOneReadyLineWithAnAccountThatSignsIn) {
  const TemporaryFolder data;
  // This folder does not exist yet, so the program has to create it.
  Program program(data.Path() / "made-by-the-program");
  const std::string ready = program.Line();
  const json::Document line = json::Document::Parse(ready);
  const json::Value& root = line.Root();
  ASSERT_EQ(root.Children().size(), 4u) << ready;
  EXPECT_EQ(root.Children()[0].Name(), "web");
  EXPECT_EQ(root.Children()[3].Name(), "password");
  const std::string web(*root.Find("web")->String());
  const std::string game(*root.Find("game")->String());
  EXPECT_TRUE(web.starts_with("http://127.0.0.1:")) << web;
  EXPECT_TRUE(game.starts_with("127.0.0.1:")) << game;
  EXPECT_TRUE(Answers(game));
  // Its game server seats nobody in an account's name that no ticket vouches for.
  const auto link = session::ServerLink::Connect(session::ServerAddress::Parse(game).value());
  // The refusal has to arrive as an exception. Getting past Seat means that the seat was granted,
  // which the line after it reports as a failure.
  try {
    link->Seat(std::nullopt, {.Account = "duelist"});
    ADD_FAILURE() << "a seat was taken by account";
  } catch (const session::ServerRefusedException& refused) {
    EXPECT_EQ(refused.Rule(), wire::ServerRule::SeatingIsTicketed) << refused.what();
  }

  const std::string login = "{\"username\":\"" + std::string(*root.Find("username")->String()) +
                            "\",\"password\":\"" + std::string(*root.Find("password")->String()) +
                            "\"}";
  const HttpResponse signedIn = MakeHttpTransport()->Send(
      {.Method = "POST", .Url = web + "/v1/login", .Body = login}, 30s, {});
  EXPECT_EQ(signedIn.Status, 200) << signedIn.Body;

  // A letter is one more line, after the ready line.
  const std::string registration =
      R"({"username":"mailed","password":"correct horse battery","email":"m@x.org",)"
      R"("acceptedTerms":"2025-06-01","acceptedPrivacy":"2025-06-01"})";
  EXPECT_EQ(
      MakeHttpTransport()
          ->Send({.Method = "POST", .Url = web + "/v1/register", .Body = registration}, 30s, {})
          .Status,
      201);
  // Waits for the next line, which the registration above sets off; without a letter this would
  // block.
  const json::Document letter = json::Document::Parse(program.Line());
  const json::Value* mail = letter.Root().Find("mail");
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(*mail->Find("to")->String(), "m@x.org");
  EXPECT_EQ(mail->Find("code")->String()->size(), 6u);

  EXPECT_EQ(program.Stop(), 0);
}

TEST(SandboxProgram, KeepsItsAccountsPasswordFromRunToRun) {
  const TemporaryFolder data;
  // Runs the program once from start to stop. It is stopped before the lambda returns, so the two
  // runs never share the folder at the same time.
  const auto password = [&] {
    Program program(data.Path());
    const json::Document line = json::Document::Parse(program.Line());
    std::string said(*line.Root().Find("password")->String());
    EXPECT_EQ(program.Stop(), 0);
    return said;
  };
  const std::string first = password();
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(password(), first);
  // The mask drops the file type and compares all permission bits, so the file must be readable
  // and writable by its owner and closed to everyone else.
  EXPECT_EQ(std::filesystem::status(data.Path() / "duelist-password").permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SandboxProgram, RefusesACommandLineWithoutItsDataFolder) {
  // In turn: nothing at all, a port without a folder, the folder option without its value, and a
  // folder with a port that is no number.
  for (const char* arguments : {"", "--web-port 0", "--data", "--data x --web-port many"}) {
    const std::string command =
        std::string(QUENNATH_SANDBOX_PROGRAM) + " " + arguments + " >/dev/null 2>&1";
    // std::system gives a wait status and not the exit code itself, so it has to be unpacked
    // before comparing it with 2.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
  }
}

}  // namespace
}  // namespace quennath
