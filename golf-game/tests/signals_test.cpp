// The golf game on a pseudo-terminal, ended by a signal: its cards leave the
// terminal in bold white, and whichever signal ends it, the terminal gets its
// normal text back before the game dies of that very signal.  With NO_COLOR
// set, nothing of the kind is printed, at a signal or at the normal end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "golf_files.h"
#include "transcript.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// How the run is ended once the game waits at its menu again.
enum class Fin { ctrlC, sigterm, sigquit, sighup, tempsReel, lettreQ };

// One run of the game, its three standard streams on the terminal.
struct SurTerminal {
  std::string sortie;  // what the terminal received, echo included
  int signal = 0;      // the signal the game died of, 0 if none
  int status = -1;     // its exit status, when it exited
  bool fini = false;   // it ended before the test gave up on it
};

// Bytes from the terminal's master side until `fini` holds of what came, the
// game closed its side, or `patience` passed (a stuck game fails the test
// instead of hanging it).
void lireJusqua(int maitre, std::string& sortie, const auto& fini,
                std::chrono::seconds patience = 20s) {
  const auto limite = std::chrono::steady_clock::now() + patience;
  while (!fini(sortie) && std::chrono::steady_clock::now() < limite) {
    pollfd p{maitre, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char tampon[4096];
    const ssize_t n = read(maitre, tampon, sizeof tampon);
    if (n <= 0) return;  // EIO: no one holds the terminal's other side now
    sortie.append(tampon, static_cast<std::size_t>(n));
  }
}

std::size_t occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t at = texte.find(motif); at != std::string::npos; at = texte.find(motif, at + 1))
    ++n;
  return n;
}

// Plays the ranking of one coloured card, then ends the game by `fin`; the
// terminal echoes what is typed when `echo` holds.
SurTerminal jouer(Fin fin, const std::map<std::string, std::string>& env, bool echo) {
  const transcript::TempDir dossier("golf-signals");
  std::ofstream(dossier.path() / "parcoursGolf.bin", std::ios::binary) << golf::duo;
  std::ofstream(dossier.path() / "scores.bin", std::ios::binary) << golf::scoreDuo("Anne", 0);

  // Everything the child needs is made before the fork.
  std::string programme = transcript::programPath("fairway-test");
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    const std::string nom = v.substr(0, v.find('='));
    if (nom == "NO_COLOR" || nom == "LANG" || nom.rfind("LC_", 0) == 0 || env.count(nom)) continue;
    variables.push_back(v);
  }
  variables.push_back("LANG=C.UTF-8");
  for (const auto& [nom, valeur] : env) variables.push_back(nom + "=" + valeur);
  std::vector<char*> envp;
  for (auto& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  char* argv[] = {programme.data(), nullptr};

  SurTerminal r;
  const int maitre = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (maitre < 0 || grantpt(maitre) != 0 || unlockpt(maitre) != 0) return r;
  char esclave[128];
  if (ptsname_r(maitre, esclave, sizeof esclave) != 0) return r;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    // A session of its own, whose controlling terminal is the pseudo-terminal:
    // Ctrl-C typed there interrupts the game alone.
    setsid();
    const rlimit pasDeCore{0, 0};  // SIGQUIT's core dump is not what is looked at
    setrlimit(RLIMIT_CORE, &pasDeCore);
    const int fd = open(esclave, O_RDWR);
    if (fd < 0 || chdir(dossier.path().c_str()) != 0) _exit(126);
    for (int standard = 0; standard <= 2; ++standard) dup2(fd, standard);
    if (fd > 2) close(fd);
    // No echo unless asked: the terminal shows what the game wrote, and only
    // that (the echo of a Ctrl-C would otherwise race with the game's last
    // bytes).
    termios reglages{};
    if (tcgetattr(0, &reglages) != 0) _exit(126);
    if (!echo) reglages.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    if (tcsetattr(0, TCSANOW, &reglages) != 0) _exit(126);
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  const auto ecrire = [maitre](const std::string& touches) {
    return write(maitre, touches.data(), touches.size()) == static_cast<ssize_t>(touches.size());
  };
  const std::string invite = "Votre choix :";
  lireJusqua(maitre, r.sortie, [&](const std::string& s) { return occurrences(s, invite) >= 1; });
  ecrire("Z\nG\n");
  // The card, then the menu once more: the game waits at its prompt.
  lireJusqua(maitre, r.sortie, [&](const std::string& s) { return occurrences(s, invite) >= 2; });
  switch (fin) {
    case Fin::ctrlC: ecrire("\x03"); break;
    case Fin::sigterm: kill(pid, SIGTERM); break;
    case Fin::sigquit: kill(pid, SIGQUIT); break;
    case Fin::sighup: kill(pid, SIGHUP); break;
    case Fin::tempsReel: kill(pid, SIGRTMIN + 1); break;
    case Fin::lettreQ: ecrire("Q\n"); break;
  }
  lireJusqua(maitre, r.sortie, [](const std::string&) { return false; });
  close(maitre);

  int status = 0;
  const auto limite = std::chrono::steady_clock::now() + 20s;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() >= limite) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return r;
    }
    std::this_thread::sleep_for(10ms);
  }
  r.fini = true;
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  return r;
}

struct Cas {
  std::string name;
  Fin fin;
  std::map<std::string, std::string> env;
  int signal;        // the signal the game must die of, 0 for a normal end
  bool remisAZero;   // the run ends with "\033[0m" (and shows colours)
  bool echo = false;  // the terminal echoes the letters typed
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.name; }

class TerminalAfterTheGame : public testing::TestWithParam<Cas> {};

}  // namespace

TEST_P(TerminalAfterTheGame, EndsWithTheTerminalsNormalText) {
  const Cas& c = GetParam();
  const SurTerminal r = jouer(c.fin, c.env, c.echo);
  ASSERT_TRUE(r.fini) << "the game did not end:\n" << r.sortie;
  EXPECT_EQ(r.signal, c.signal) << r.sortie;
  if (c.signal == 0) {
    EXPECT_EQ(r.status, 0) << r.sortie;
  }
  // The card was shown, in colour unless NO_COLOR says otherwise.
  const std::size_t dernierMenu = r.sortie.rfind("Votre choix :");
  ASSERT_NE(dernierMenu, std::string::npos) << r.sortie;
  EXPECT_NE(r.sortie.find("score de"), std::string::npos) << r.sortie;
  const bool enCouleur = r.sortie.find(golf::blanc) != std::string::npos;
  EXPECT_EQ(enCouleur, c.remisAZero) << r.sortie;
  // After the prompt the game waited at, the reset alone: nothing else was
  // printed, and the signal came after it.  A normal end gives the shell's
  // prompt a line of its own: the line end of the letter's echo, or one of
  // the game's after the reset.
  const std::string apres = r.sortie.substr(dernierMenu + std::strlen("Votre choix :"));
  const std::string remise = c.remisAZero ? "\033[0m" : "";
  const std::string attendu = c.signal != 0 ? remise
                              : c.echo      ? "Q\r\n" + remise
                                            : remise + "\r\n";
  EXPECT_EQ(apres, attendu) << testing::PrintToString(r.sortie);
  if (!c.remisAZero) {
    EXPECT_EQ(r.sortie.find('\033'), std::string::npos) << r.sortie;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalAfterTheGame,
    testing::Values(Cas{"ctrl_c", Fin::ctrlC, {}, SIGINT, true},
                    Cas{"sigterm", Fin::sigterm, {}, SIGTERM, true},
                    // A signal that dumps core is no different.
                    Cas{"sigquit", Fin::sigquit, {}, SIGQUIT, true},
                    Cas{"sighup", Fin::sighup, {}, SIGHUP, true},
                    Cas{"realtime_signal", Fin::tempsReel, {}, SIGRTMIN + 1, true},
                    Cas{"quit_letter", Fin::lettreQ, {}, 0, true},
                    Cas{"quit_letter_echoed", Fin::lettreQ, {}, 0, true, true},
                    // An empty NO_COLOR is no setting at all.
                    Cas{"empty_no_color_ctrl_c", Fin::ctrlC, {{"NO_COLOR", ""}}, SIGINT, true},
                    Cas{"no_color_ctrl_c", Fin::ctrlC, {{"NO_COLOR", "1"}}, SIGINT, false},
                    Cas{"no_color_sigterm", Fin::sigterm, {{"NO_COLOR", "1"}}, SIGTERM, false},
                    Cas{"no_color_quit_letter", Fin::lettreQ, {{"NO_COLOR", "1"}}, 0, false},
                    Cas{"no_color_quit_letter_echoed", Fin::lettreQ, {{"NO_COLOR", "1"}}, 0, false,
                        true}),
    [](const testing::TestParamInfo<Cas>& rangee) { return rangee.param.name; });
