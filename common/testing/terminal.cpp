/*
 * Each call becomes a tmux command line run by the shell, with the name in socket_ leading it to
 * the server the constructor starts. tmux() gives back only the status and output() only the text.
 * Keys go in through type and press, and waitFor polls screen for their effect.
 */
#include "terminal.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace transcript {

bool tmuxInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  // A quote cannot be escaped inside single quotes, so it closes them, adds \' and reopens them:
  // it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The process number keeps test processes apart, the clock reading the terminals within one.
Terminal::Terminal(const std::string& command, const std::filesystem::path& dir, int width,
                   int height)
    : socket_("transcript-" + std::to_string(getpid()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
  started_ = tmux("-f /dev/null new-session -d -s pane -x " + std::to_string(width) + " -y " +
                  std::to_string(height) + " -c " + shellQuoted(dir.string()) +
                  " timeout --foreground 60 sh -c " + shellQuoted(command)) == 0;
  // Asked while the server runs: the destructor needs the path after kill-server, when there is
  // nobody left to ask.
  if (started_) socketPath_ = output("display-message -p -t pane '#{socket_path}'");
  while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
}

Terminal::~Terminal() {
  tmux("kill-server");
  std::error_code ignored;
  if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ignored);
}

void Terminal::type(const std::string& line) {
  press(line);
  tmux("send-keys -t pane Enter");
}

// With -l the word Enter would be typed as five letters, which is why type sends that key in a
// command of its own.
void Terminal::press(const std::string& keys) { tmux("send-keys -t pane -l " + shellQuoted(keys)); }

std::string Terminal::screen(bool attributes) {
  return output(std::string("capture-pane -p ") + (attributes ? "-e " : "") + "-t pane");
}

std::string Terminal::waitFor(const std::string& text, bool attributes,
                              std::chrono::seconds patience) {
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // With a patience of zero no screen is taken and the result is empty.
  while (std::chrono::steady_clock::now() < deadline) {
    shown = screen(attributes);
    if (shown.find(text) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return shown;
}

std::string Terminal::output(const std::string& arguments) {
  std::string out;
  const std::string command =
      "LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " " + arguments + " 2>/dev/null";
  // pclose runs on every return once popen has succeeded; its status is dropped, so a failed
  // command shows only as missing text.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    out.append(buffer.data(), n);
  return out;
}

int Terminal::tmux(const std::string& arguments) {
  return std::system(
      ("LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " " + arguments + " >/dev/null 2>&1").c_str());
}

}  // namespace transcript
