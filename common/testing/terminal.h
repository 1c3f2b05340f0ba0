// A program run on a real terminal: a tmux pane of a server of its own, for
// what only a terminal shows (the columns the table's borders stand in, the
// text attributes a program leaves behind) or only a terminal sends (Ctrl-C).
//
//   transcript::Terminal terminal("'" + programPath("memberdesk") + "'", dir, 100, 50);
//   terminal.type("l");
//   const std::string screen = terminal.waitFor("╚");
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace transcript {

// Whether tmux is there (the tests that need it skip without it).
bool tmuxInstalled();

// Single quotes for the shell.
std::string shellQuoted(const std::string& text);

class Terminal {
 public:
  // Starts `command` (a line for sh) in a pane of `width` x `height` opened in
  // `dir`.  Should the test be killed before its clean-up, the command still
  // ends within a minute, and the server with its last pane.
  Terminal(const std::string& command, const std::filesystem::path& dir, int width, int height);
  // The server goes, and its socket file with it.
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return started_; }

  // Types `line` and the Enter key.
  void type(const std::string& line);
  // Types keys as they are (no Enter): "\x03" is Ctrl-C.
  void press(const std::string& keys);

  // What the pane shows; with `attributes`, with the escape sequences of its
  // colours and attributes.
  std::string screen(bool attributes = false);
  // The screen once it shows `text`, or the last one seen when it did not
  // within `patience`.
  std::string waitFor(const std::string& text, bool attributes = false,
                      std::chrono::seconds patience = std::chrono::seconds(20));

 private:
  std::string output(const std::string& arguments);
  int tmux(const std::string& arguments);

  std::string socket_;
  std::string socketPath_;
  bool started_ = false;
};

}  // namespace transcript
