/*
 * Runs the game as child processes inside a temporary directory, feeds them through pipes and
 * gathers what they print. Both ways of playing share the same steps: lancer forks and wires the
 * pipes, recueillir drains the outputs, recolter reaps the process and conclure turns its status
 * into a Fin. jouerEnsemble holds complete inputs back until the sessions have loaded their files
 * or time runs out, while SessionPilotee writes to, waits for, stops and resumes one session step
 * by step.
 */
#include "golf_sessions.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pwd.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "transcript.h"

extern char** environ;

namespace fs = std::filesystem;

namespace golf {

Dossier::Dossier() {
  std::string modele = (fs::temp_directory_path() / "fairway-XXXXXX").string();
  if (mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  racine_ = modele;
}

Dossier::~Dossier() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignore;
  fs::remove_all(racine_, ignore);
}

void Dossier::ecrire(const std::string& nom, const std::string& octets) const {
  const fs::path chemin = racine_ / nom;
  fs::create_directories(chemin.parent_path());
  std::ofstream sortie(chemin, std::ios::binary);
  sortie << octets;
  if (!sortie) throw std::runtime_error("cannot write " + chemin.string());
}

std::optional<std::string> Dossier::lire(const std::string& nom) const {
  std::ifstream entree(racine_ / nom, std::ios::binary);
  if (!entree) return std::nullopt;
  std::ostringstream octets;
  // An empty file makes this insertion fail, yet str() still gives an empty text; nullopt is kept
  // for a file that cannot be opened.
  octets << entree.rdbuf();
  return octets.str();
}

void Dossier::lier(const std::string& nom, const std::string& cible) const {
  fs::create_symlink(cible, racine_ / nom);
}

bool Dossier::estUnLien(const std::string& nom) const {
  return fs::is_symlink(fs::symlink_status(racine_ / nom));
}

std::string Dossier::cibleDuLien(const std::string& nom) const {
  return fs::read_symlink(racine_ / nom).string();
}

std::vector<std::string> Dossier::noms() const {
  std::vector<std::string> trouves;
  for (const auto& entree : fs::directory_iterator(racine_))
    trouves.push_back(entree.path().filename().string());
  std::sort(trouves.begin(), trouves.end());
  return trouves;
}

namespace {

// The environment of a session: the same texts whatever the tester's
// language, sanitizers that stop at their first report, the fixed clock.
std::vector<std::string> environnement(const std::string& horloge) {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variable = *v;
    const std::string nom = variable.substr(0, variable.find('='));
    if (nom.rfind("LC_", 0) == 0 || nom == "LANG" || nom == "LANGUAGE" ||
        nom == "ASAN_OPTIONS" || nom == "UBSAN_OPTIONS" || nom == "FAKE_CLOCK_MS")
      continue;
    variables.push_back(variable);
  }
  variables.push_back("LANG=C.UTF-8");
  // A sanitizer report then ends the session by SIGABRT, which shows as a signal in its Fin.
  variables.push_back("ASAN_OPTIONS=abort_on_error=1:detect_leaks=0");
  variables.push_back("UBSAN_OPTIONS=abort_on_error=1:halt_on_error=1:print_stacktrace=1");
  variables.push_back("FAKE_CLOCK_MS=" + horloge);
  return variables;
}

// Holds plain descriptor numbers and has no destructor: copies share them, and its user must close
// them through fermer and reap the process. A descriptor of -1 is closed.
struct Enfant {
  pid_t pid = -1;
  int entree = -1;         // our end of its standard input
  int lectureEntree = -1;  // its end, kept to see whether it has read what we wrote
  int sortie = -1;
  int erreurs = -1;
  std::string aEcrire;
  std::size_t ecrits = 0;
  bool pret = false;     // has read (so has loaded the files) or has ended
  bool termine = false;  // reaped
  int etat = 0;
  Fin fin;
};

void fermer(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Without O_CLOEXEC a session started later would inherit the ends of earlier pipes and hold off
// their end of file.
void creerTube(int (&tube)[2]) {
  if (pipe2(tube, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

Enfant lancer(const Dossier& dossier, const Session& session, const std::string& programme) {
  int entree[2];
  int sortie[2];
  int erreurs[2];
  creerTube(entree);
  creerTube(sortie);
  creerTube(erreurs);
  std::vector<std::string> variables = environnement(session.horloge);
  std::vector<char*> envp;
  for (auto& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string chemin = programme;
  char* argv[] = {chemin.data(), nullptr};
  const std::string racine = dossier.racine().string();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Status 126 tells of a failed chdir and 127 of a failed execve, as in a shell.
    if (chdir(racine.c_str()) != 0) _exit(126);
    dup2(entree[0], 0);
    dup2(sortie[1], 1);
    dup2(erreurs[1], 2);
    // The signals as a shell leaves them: the game itself must keep a write
    // past the size limit from killing it.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    if (session.limiteTaille) {
      const auto limite = static_cast<rlim_t>(*session.limiteTaille);
      const rlimit taille{limite, limite};
      setrlimit(RLIMIT_FSIZE, &taille);
    }
    execve(chemin.c_str(), argv, envp.data());
    _exit(127);
  }
  // While the parent kept a write end, reading would never meet the end of the outputs. entree[0]
  // stays open on purpose, for FIONREAD.
  close(sortie[1]);
  close(erreurs[1]);
  // A full pipe must give EAGAIN, not block: the child may itself be waiting for us to read its
  // output.
  fcntl(entree[1], F_SETFL, fcntl(entree[1], F_GETFL) | O_NONBLOCK);
  Enfant enfant;
  enfant.pid = pid;
  enfant.entree = entree[1];
  enfant.lectureEntree = entree[0];
  enfant.sortie = sortie[0];
  enfant.erreurs = erreurs[0];
  enfant.aEcrire = session.entree;
  return enfant;
}

// Reads what is waiting on the output pipes of every session, for at most
// one millisecond.
void recueillir(const std::vector<Enfant*>& enfants) {
  // Entry i of puits says where the bytes of attente[i] go and which descriptor to close at its
  // end.
  std::vector<pollfd> attente;
  std::vector<std::pair<int*, std::string*>> puits;
  for (Enfant* e : enfants) {
    if (e->sortie >= 0) {
      attente.push_back({e->sortie, POLLIN, 0});
      puits.emplace_back(&e->sortie, &e->fin.sortie);
    }
    if (e->erreurs >= 0) {
      attente.push_back({e->erreurs, POLLIN, 0});
      puits.emplace_back(&e->erreurs, &e->fin.erreurs);
    }
  }
  if (attente.empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return;
  }
  if (poll(attente.data(), attente.size(), 1) <= 0) return;
  for (std::size_t i = 0; i < attente.size(); ++i) {
    if (attente[i].revents == 0) continue;
    char tampon[65536];
    // poll has announced data or a hang-up, so this read does not block. What exceeds the buffer
    // waits for the next call.
    const ssize_t n = read(attente[i].fd, tampon, sizeof tampon);
    if (n > 0) {
      puits[i].second->append(tampon, static_cast<std::size_t>(n));
    } else {
      fermer(*puits[i].first);
    }
  }
}

void recueillir(std::vector<Enfant>& enfants) {
  std::vector<Enfant*> tous;
  for (Enfant& e : enfants) tous.push_back(&e);
  recueillir(tous);
}

void recolter(Enfant& e, bool attendre) {
  // A reaped pid may be given to another process, so it is never waited for again.
  if (e.termine) return;
  if (waitpid(e.pid, &e.etat, attendre ? 0 : WNOHANG) == e.pid) e.termine = true;
}

// How a reaped session ended.
void conclure(Enfant& e) {
  // Only meaningful after recolter has set termine: the initial etat of 0 would read as a normal
  // exit with status 0.
  if (WIFEXITED(e.etat)) {
    e.fin.statut = WEXITSTATUS(e.etat);
  } else if (WIFSIGNALED(e.etat)) {
    e.fin.signal = WTERMSIG(e.etat);
  }
}

}  // namespace

// Results come in the order of sessions. charges runs once, before the inputs, even if the limit
// is reached first; the 120 seconds cover both phases.
std::vector<Fin> jouerEnsemble(const Dossier& dossier, const std::vector<Session>& sessions,
                               const std::function<void()>& charges) {
  // A session that ends before reading all its input must not end the test.
  signal(SIGPIPE, SIG_IGN);
  std::vector<Enfant> enfants;
  for (const Session& s : sessions)
    enfants.push_back(lancer(dossier, s, transcript::programPath(s.programme)));
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  const auto tropTard = [&] { return std::chrono::steady_clock::now() >= limite; };

  // A blank line first, which the menu's read skips: once a session has
  // taken it from its pipe, it has loaded both files.
  for (Enfant& e : enfants) {
    if (write(e.entree, "\n", 1) != 1) e.pret = true;
  }
  for (;;) {
    bool tousPrets = true;
    for (Enfant& e : enfants) {
      if (e.pret) continue;
      int enAttente = 0;
      if (ioctl(e.lectureEntree, FIONREAD, &enAttente) == 0 && enAttente == 0) {
        e.pret = true;
        continue;
      }
      // A session that died before reading leaves the byte in the pipe, so its end also counts as
      // ready.
      recolter(e, false);
      e.pret = e.termine;
      tousPrets = tousPrets && e.pret;
    }
    if (tousPrets || tropTard()) break;
    recueillir(enfants);
  }
  if (charges) charges();

  // Then every session gets its input.
  for (;;) {
    bool reste = false;
    for (Enfant& e : enfants) {
      if (e.entree >= 0) {
        const ssize_t n =
            write(e.entree, e.aEcrire.data() + e.ecrits, e.aEcrire.size() - e.ecrits);
        // After a partial write, say 65536 of 100000 bytes, ecrits makes the next one start at
        // 65536. An empty input is complete at once.
        if (n > 0) e.ecrits += static_cast<std::size_t>(n);
        if (e.ecrits == e.aEcrire.size() || (n < 0 && errno != EAGAIN)) {
          fermer(e.entree);
          fermer(e.lectureEntree);
        }
      }
      reste = reste || e.entree >= 0 || e.sortie >= 0 || e.erreurs >= 0;
    }
    if (!reste) break;
    if (tropTard()) {
      for (Enfant& e : enfants) {
        // Reaping first spares a session that has already ended from being marked arrete.
        recolter(e, false);
        if (!e.termine) {
          kill(e.pid, SIGKILL);
          e.fin.arrete = true;
        }
      }
      break;
    }
    recueillir(enfants);
  }

  std::vector<Fin> fins;
  for (Enfant& e : enfants) {
    fermer(e.entree);
    fermer(e.lectureEntree);
    fermer(e.sortie);
    fermer(e.erreurs);
    recolter(e, true);
    conclure(e);
    fins.push_back(e.fin);
  }
  return fins;
}

Fin jouer(const Dossier& dossier, const Session& session, const std::function<void()>& charges) {
  return jouerEnsemble(dossier, {session}, charges).front();
}

struct SessionPilotee::Etat {
  Enfant enfant;
};

SessionPilotee::SessionPilotee(const Dossier& dossier, const Session& session)
    : etat_(std::make_unique<Etat>()) {
  signal(SIGPIPE, SIG_IGN);
  etat_->enfant = lancer(dossier, session, transcript::programPath(session.programme));
  ecrire(session.entree);
}

SessionPilotee::~SessionPilotee() {
  Enfant& e = etat_->enfant;
  // After finir the process is already reaped and nothing is signalled; otherwise SIGKILL also
  // ends a session stopped by arreter.
  recolter(e, false);
  if (!e.termine) {
    kill(e.pid, SIGKILL);
    kill(e.pid, SIGCONT);
  }
  fermer(e.entree);
  fermer(e.lectureEntree);
  fermer(e.sortie);
  fermer(e.erreurs);
  recolter(e, true);
}

pid_t SessionPilotee::pid() const { return etat_->enfant.pid; }

// Returns without an error after 60 seconds or once the input is closed, leaving the rest
// unwritten. While the pipe is full it gathers output, since the game may be blocked on printing.
void SessionPilotee::ecrire(const std::string& texte) {
  Enfant& e = etat_->enfant;
  std::size_t ecrits = 0;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ecrits < texte.size() && e.entree >= 0 && std::chrono::steady_clock::now() < limite) {
    const ssize_t n = write(e.entree, texte.data() + ecrits, texte.size() - ecrits);
    if (n > 0) {
      ecrits += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN) {
      break;
    } else {
      recueillir(std::vector<Enfant*>{&e});
    }
  }
}

void SessionPilotee::fermerEntree() {
  fermer(etat_->enfant.entree);
  fermer(etat_->enfant.lectureEntree);
}

// True means that the pipe is empty, not that the game has answered. After fermerEntree it stays
// false until the process has ended.
bool SessionPilotee::aToutLu() {
  Enfant& e = etat_->enfant;
  recolter(e, false);
  if (e.termine) return true;
  int enAttente = 0;
  return e.lectureEntree >= 0 && ioctl(e.lectureEntree, FIONREAD, &enAttente) == 0 &&
         enAttente == 0;
}

// Searches all the output since the start, so a text that was already printed earlier succeeds at
// once.
bool SessionPilotee::attendre(const std::string& texte) {
  Enfant& e = etat_->enfant;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (e.fin.sortie.find(texte) == std::string::npos) {
    if ((e.sortie < 0 && e.erreurs < 0) || std::chrono::steady_clock::now() >= limite)
      return false;
    recueillir(std::vector<Enfant*>{&e});
  }
  return true;
}

const std::string& SessionPilotee::sortie() const { return etat_->enfant.fin.sortie; }

void SessionPilotee::arreter() {
  Enfant& e = etat_->enfant;
  kill(e.pid, SIGSTOP);
  int etat = 0;
  // WUNTRACED makes the call return once the process is really stopped. If it ended instead, this
  // wait has reaped it, so the status is kept for conclure and recolter must not wait again.
  if (waitpid(e.pid, &etat, WUNTRACED) == e.pid && !WIFSTOPPED(etat)) {
    e.etat = etat;
    e.termine = true;
  }
}

// Must come before finir, which would otherwise wait 60 seconds on the stopped session and kill
// it.
void SessionPilotee::reprendre() { kill(etat_->enfant.pid, SIGCONT); }

Fin SessionPilotee::finir() {
  Enfant& e = etat_->enfant;
  fermerEntree();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Outputs are read to their end before the blocking wait; in the other order a game with a full
  // pipe would never exit.
  while (e.sortie >= 0 || e.erreurs >= 0) {
    if (std::chrono::steady_clock::now() >= limite) {
      kill(e.pid, SIGKILL);
      e.fin.arrete = true;
      break;
    }
    recueillir(std::vector<Enfant*>{&e});
  }
  fermer(e.sortie);
  fermer(e.erreurs);
  recolter(e, true);
  conclure(e);
  return e.fin;
}

long detenteurDuVerrou(const std::string& chemin) {
  struct stat info {};
  if (stat(chemin.c_str(), &info) != 0) return 0;
  std::ifstream table("/proc/locks");
  std::string ligne;
  while (std::getline(table, ligne)) {
    char genre[16];
    long pid = 0;
    unsigned majeur = 0;
    unsigned mineur = 0;
    unsigned long long inode = 0;
    // A line such as 1: FLOCK ADVISORY WRITE 1234 08:01:5678 0 EOF gives pid 1234, device 8:1 in
    // hexadecimal and inode 5678. Skipped fields do not count, hence 5.
    if (std::sscanf(ligne.c_str(), "%*d: %15s %*s %*s %ld %x:%x:%llu", genre, &pid, &majeur,
                    &mineur, &inode) != 5)
      continue;
    if (std::strcmp(genre, "->") == 0) continue;
    if (majeur == major(info.st_dev) && mineur == minor(info.st_dev) && inode == info.st_ino)
      return pid;
  }
  return 0;
}

// The file must exist, and LOCK_NB makes a lock held elsewhere throw at once. O_CLOEXEC keeps
// sessions from inheriting the descriptor, which would prolong the lock after the destructor
// closes it.
Tenu::Tenu(const Dossier& dossier, const std::string& nom)
    : fd_(::open(dossier.chemin(nom).c_str(), O_RDWR | O_CLOEXEC)) {
  if (fd_ < 0 || flock(fd_, LOCK_EX | LOCK_NB) != 0)
    throw std::runtime_error("cannot hold " + nom);
}

Tenu::~Tenu() {
  if (fd_ >= 0) ::close(fd_);
}

std::string detenteurDeTest(long pid) {
  const passwd* entree = getpwuid(getuid());
  const std::string nom = entree != nullptr ? entree->pw_name : std::to_string(getuid());
  return " (utilisateur " + nom + ", processus " + std::to_string(pid) + ")";
}

std::string decrire(const Fin& fin) {
  std::ostringstream texte;
  // A session killed at the limit can also carry a signal, so arrete is tested first.
  if (fin.arrete) {
    texte << "stopped after waiting too long";
  } else if (fin.signal != 0) {
    texte << "ended by signal " << fin.signal << " (" << strsignal(fin.signal) << ")";
  } else {
    texte << "exit status " << fin.statut;
  }
  texte << "; output:\n" << fin.sortie.substr(0, 4000);
  if (!fin.erreurs.empty()) texte << "\nstderr:\n" << fin.erreurs.substr(0, 4000);
  return texte.str();
}

// The status alone is not enough: a sanitizer report in erreurs fails the check even when the
// session ended with the expected status.
bool finitAvec(const Fin& fin, int statut) {
  return !fin.arrete && fin.signal == 0 && fin.statut == statut &&
         fin.erreurs.find("Sanitizer") == std::string::npos &&
         fin.erreurs.find("runtime error:") == std::string::npos;
}

}  // namespace golf
