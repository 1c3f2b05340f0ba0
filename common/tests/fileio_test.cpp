// The file layer on real files in a fresh directory: what it refuses, what a
// failure leaves behind, and what a replacement keeps of the old file.
#include "fileio.h"
#include "fileio_testing.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "report.h"
#include "transcript.h"

namespace fs = std::filesystem;

namespace {

mode_t modeOf(const std::string& file) {
  struct stat info{};
  return lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class FileLayer : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string bytesOf(const std::string& name) const { return transcript::readFile(path(name)); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

  transcript::TempDir scratch_{"fileio"};
  const fs::path& dir_ = scratch_.path();
};

// New files made under a hidden name, as on a file system that cannot make
// an unnamed one, for the life of the object.
class NamedNewFiles {
 public:
  NamedNewFiles() { fileio::testing::setNamedNewFiles(true); }
  ~NamedNewFiles() { fileio::testing::setNamedNewFiles(false); }
  NamedNewFiles(const NamedNewFiles&) = delete;
  NamedNewFiles& operator=(const NamedNewFiles&) = delete;
};

// What the commit hook runs, for the life of the object.
class AtCommit {
 public:
  explicit AtCommit(std::function<void()> change) {
    change_ = std::move(change);
    fileio::testing::setBeforeCommit([] { change_(); });
  }
  ~AtCommit() {
    fileio::testing::setBeforeCommit(nullptr);
    change_ = nullptr;
  }
  AtCommit(const AtCommit&) = delete;
  AtCommit& operator=(const AtCommit&) = delete;

 private:
  static inline std::function<void()> change_;
};

// Writes under a file-size limit, as on a full disk.
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FileLayer, OpenForReadingTakesRegularFilesOnly) {
  put("plain", "abc");
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  fileio::File file;
  EXPECT_EQ(fileio::openForReading(path("plain").c_str(), file), 0);
  EXPECT_TRUE(file);
  EXPECT_EQ(fileio::openForReading(dir_.c_str(), file), EISDIR);
  EXPECT_EQ(fileio::openForReading("/dev/zero", file), fileio::notRegularFile);
  // A pipe with no writer is refused at once rather than waited on.
  EXPECT_EQ(fileio::openForReading(path("pipe").c_str(), file), fileio::notRegularFile);
  EXPECT_EQ(fileio::openForReading(path("missing").c_str(), file), ENOENT);
}

// A read by name, in either of its two forms, follows the reader's own
// links and root's, refuses another user's link (at the name or in place of
// a directory) and another user's pipe without opening it, and reads
// another user's regular file; a name the kernel would refuse is refused
// the same way.
TEST_F(FileLayer, AReadByNameFollowsNoOtherUsersLinkNorOpensTheirPipe) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give entries to another user";
  const unsigned someoneElse = 65534;
  put("plain", "abc");
  ASSERT_EQ(chown(path("plain").c_str(), someoneElse, someoneElse), 0);
  ASSERT_EQ(symlink(path("plain").c_str(), path("own").c_str()), 0);
  ASSERT_EQ(symlink(path("plain").c_str(), path("theirs").c_str()), 0);
  ASSERT_EQ(lchown(path("theirs").c_str(), someoneElse, someoneElse), 0);
  ASSERT_EQ(symlink(dir_.c_str(), path("way").c_str()), 0);
  ASSERT_EQ(lchown(path("way").c_str(), someoneElse, someoneElse), 0);
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0666), 0);
  ASSERT_EQ(chown(path("pipe").c_str(), someoneElse, someoneElse), 0);
  const std::vector<std::pair<std::string, int>> rows = {
      {path("plain"), 0},          {path("own"), 0},
      {path("theirs"), fileio::othersEntry},
      {path("way") + "/plain", fileio::othersEntry},
      {path("pipe"), fileio::othersEntry},
      {path("plain") + "/", ENOTDIR}, {path("plain") + "/x", ENOTDIR},
      {"", ENOENT},
  };
  for (const auto& [name, expected] : rows) {
    fileio::File file;
    EXPECT_EQ(fileio::openForReading(name.c_str(), file), expected) << name;
    fileio::File opened;
    EXPECT_EQ(fileio::open(name.c_str(), "rb", opened), expected) << name;
    if (expected == 0) {
      char bytes[3] = {};
      std::size_t got = 0;
      EXPECT_EQ(fileio::read(opened.get(), bytes, sizeof bytes, got), 0);
      EXPECT_EQ(std::string(bytes, got), "abc") << name;
    }
  }
}

TEST_F(FileLayer, SizeAndBytesLeftFollowTheFileAsItIsNow) {
  put("data", "0123456789");
  fileio::File file;
  ASSERT_EQ(fileio::openForReading(path("data").c_str(), file), 0);
  long long size = 0;
  ASSERT_EQ(fileio::sizeOf(file.get(), size), 0);
  EXPECT_EQ(size, 10);
  std::uint64_t left = 0;
  ASSERT_EQ(fileio::seek(file.get(), 4, SEEK_SET), 0);
  ASSERT_EQ(fileio::bytesLeft(file.get(), left), 0);
  EXPECT_EQ(left, 6u);
  // A file cut short under the reader leaves nothing to read, never a
  // negative count.
  ASSERT_EQ(truncate(path("data").c_str(), 2), 0);
  ASSERT_EQ(fileio::bytesLeft(file.get(), left), 0);
  EXPECT_EQ(left, 0u);
  ASSERT_EQ(fileio::sizeOf(file.get(), size), 0);
  EXPECT_EQ(size, 2);
}

TEST_F(FileLayer, SeekAndErrorOfKeepTheErrorNumber) {
  put("data", "abc");
  fileio::File file;
  ASSERT_EQ(fileio::openForReading(path("data").c_str(), file), 0);
  EXPECT_EQ(fileio::seek(file.get(), -1, SEEK_SET), EINVAL);
  EXPECT_EQ(fileio::seek(file.get(), 2, SEEK_CUR), 0);
  EXPECT_EQ(std::ftell(file.get()), 2);
  EXPECT_EQ(fileio::errorOf(file.get()), 0);
  // Reading a stream opened only to write sets its error indicator.
  std::FILE* writeOnly = std::fopen(path("data").c_str(), "a");
  ASSERT_NE(writeOnly, nullptr);
  EXPECT_EQ(std::fgetc(writeOnly), EOF);
  EXPECT_EQ(fileio::errorOf(writeOnly), EBADF);
  // A failure that left errno unset still is a failure.
  errno = 0;
  EXPECT_EQ(fileio::errorOf(writeOnly), EIO);
  std::fclose(writeOnly);
}

TEST_F(FileLayer, ReplacementTakesThePlaceAndTheModeOfTheOldFile) {
  put("data", "old");
  ASSERT_EQ(chmod(path("data").c_str(), 0640), 0);
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("data").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "new", 3), 0);
  EXPECT_EQ(bytesOf("data"), "old");  // nothing shows before the commit
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(bytesOf("data"), "new");
  EXPECT_EQ(fs::status(path("data")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), std::vector<std::string>{"data"});
}

// The new file is the saver's: it takes the old file's permission bits but
// never a set-user-id, set-group-id or sticky bit, whoever set them, with an
// unnamed new file and with a named one alike.
TEST_F(FileLayer, ReplacementNeverHandsOnASetIdBit) {
  for (const bool named : {false, true}) {
    for (const mode_t old : {06755, 04700, 02770, 01777, 07777}) {
      put("data", "old");
      ASSERT_EQ(chmod(path("data").c_str(), old), 0);
      fileio::testing::setNamedNewFiles(named);
      fileio::Replacement next;
      ASSERT_EQ(next.begin(path("data").c_str()), 0);
      ASSERT_EQ(fileio::write(next.stream(), "new", 3), 0);
      ASSERT_EQ(next.commit(), 0);
      fileio::testing::setNamedNewFiles(false);
      EXPECT_EQ(bytesOf("data"), "new");
      EXPECT_EQ(modeOf(path("data")), old & 0777) << std::oct << old << (named ? " named" : "");
      EXPECT_EQ(names(), std::vector<std::string>{"data"});
    }
  }
}

// Until the commit the new file has no name: nothing shows beside the
// target, and no signal needs catching; a file system that cannot make
// such a file gets a hidden one instead.
TEST_F(FileLayer, TheNewFileHasNoNameUntilTheCommit) {
  put("data", "old");
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("data").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "new", 3), 0);
  ASSERT_EQ(fileio::flush(next.stream()), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"data"});
  EXPECT_EQ(bytesOf("data"), "old");
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"data"});
  EXPECT_EQ(bytesOf("data"), "new");

  fileio::Replacement made;
  ASSERT_EQ(made.begin(path("fresh").c_str()), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"data"});
  ASSERT_EQ(made.commit(), 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"data", "fresh"}));
}

TEST_F(FileLayer, ReplacementCreatesAMissingFile) {
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("fresh").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "x", 1), 0);
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(bytesOf("fresh"), "x");
}

TEST_F(FileLayer, ReplacementDroppedOrFailedLeavesTheOldFile) {
  put("data", "old");
  {
    fileio::Replacement dropped;
    ASSERT_EQ(dropped.begin(path("data").c_str()), 0);
    ASSERT_EQ(fileio::write(dropped.stream(), "half", 4), 0);
  }
  EXPECT_EQ(bytesOf("data"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"data"});

  fileio::Replacement failing;
  ASSERT_EQ(failing.begin(path("data").c_str()), 0);
  {
    const SizeLimit full(1000);
    const std::string big(100000, 'b');
    const int error = fileio::write(failing.stream(), big.data(), big.size());
    EXPECT_EQ(error != 0 ? error : failing.commit(), EFBIG);
  }
  EXPECT_EQ(bytesOf("data"), "old");
}

TEST_F(FileLayer, ReplacementThroughALinkReplacesItsTarget) {
  put("real", "old");
  fs::create_symlink("real", path("link"));
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("link").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "new", 3), 0);
  ASSERT_EQ(next.commit(), 0);
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(bytesOf("real"), "new");
}

// Through a user's own links, however many and wherever they lead, the file
// replaced is the one the kernel opened, in the directory that holds it.
TEST_F(FileLayer, ReplacementThroughLinksElsewhereReplacesTheRealFile) {
  fs::create_directories(path("loin/dessous"));
  put("loin/dessous/real", "old");
  ASSERT_EQ(chmod(path("loin/dessous/real").c_str(), 0600), 0);
  fs::create_symlink(path("loin/dessous/real"), path("loin/relais"));  // absolute
  fs::create_symlink("loin/relais", path("lien"));                     // relative, to a link
  fs::create_symlink("loin", path("rep"));                             // a linked directory
  for (const std::string& name : {path("lien"), path("rep/dessous/real")}) {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(name.c_str()), 0) << name;
    ASSERT_EQ(fileio::write(next.stream(), name.data(), name.size()), 0);
    ASSERT_EQ(next.commit(), 0);
    EXPECT_EQ(bytesOf("loin/dessous/real"), name);
    EXPECT_EQ(modeOf(path("loin/dessous/real")), 0600u);
  }
  EXPECT_TRUE(fs::is_symlink(path("lien")));
  EXPECT_TRUE(fs::is_symlink(path("loin/relais")));
  EXPECT_EQ(names(), (std::vector<std::string>{"lien", "loin", "rep"}));
  EXPECT_EQ(transcript::filesIn(dir_).size(), 1u);  // no new file left anywhere
}

// A link that names nothing is not followed: nothing is made at its target.
TEST_F(FileLayer, ReplacementThroughALinkToNothingIsRefused) {
  fs::create_symlink("absent", path("lien"));
  fileio::Replacement next;
  EXPECT_EQ(next.begin(path("lien").c_str()), ENOENT);
  EXPECT_EQ(names(), std::vector<std::string>{"lien"});
}

// What stands at the name is looked at again before the rename: a file or a
// link put there since the save began is never replaced, nor followed.
TEST_F(FileLayer, NameChangedDuringTheSaveEndsIt) {
  put("victime", "précieux");
  put("data", "old");
  put("autre", "autre");
  struct Change {
    const char* what;
    bool existed;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"a link where nothing was", false,
       [this] { fs::create_symlink(path("victime"), path("data")); }},
      {"a file where nothing was", false,
       [this] { put("data", "arrivé"); }},
      {"another file in its place", true,
       [this] { fs::rename(path("autre"), path("data")); }},
      {"a link in its place", true,
       [this] {
         fs::remove(path("data"));
         fs::create_symlink(path("victime"), path("data"));
       }},
      {"the file removed", true, [this] { fs::remove(path("data")); }},
      // The new file may well take the old one's inode number.
      {"the file removed and another made", true,
       [this] {
         fs::remove(path("data"));
         put("data", "arrivé");
       }},
  };
  for (const Change& c : changes) {
    // Changed while the new file is written, or at the last moment, from the
    // file layer's own test seam; with an unnamed new file and a named one.
    for (const bool atCommit : {false, true}) {
      for (const bool named : {false, true}) {
        const std::string what = std::string(c.what) + (atCommit ? ", at the commit" : "") +
                                 (named ? ", named new file" : "");
        fs::remove(path("data"));
        put("autre", "autre");
        if (c.existed) put("data", "old");
        fileio::testing::setNamedNewFiles(named);
        fileio::Replacement next;
        ASSERT_EQ(next.begin(path("data").c_str()), 0) << what;
        ASSERT_EQ(fileio::write(next.stream(), "new", 3), 0);
        std::string standing;
        const auto change = [&] {
          c.change();
          standing = fs::is_symlink(path("data")) ? "link" : bytesOf("data");
        };
        if (atCommit) {
          const AtCommit seam(change);
          EXPECT_EQ(next.commit(), fileio::nameChanged) << what;
        } else {
          change();
          EXPECT_EQ(next.commit(), fileio::nameChanged) << what;
        }
        fileio::testing::setNamedNewFiles(false);
        EXPECT_EQ(fs::is_symlink(path("data")) ? "link" : bytesOf("data"), standing) << what;
        EXPECT_EQ(bytesOf("victime"), "précieux") << what;
        for (const std::string& name : names()) EXPECT_NE(name.substr(0, 1), ".") << what;
      }
    }
  }
}

// The longest names the system allows (255 bytes, accented letters
// included) are replaced and made: the new file's name stays short.
TEST_F(FileLayer, NamesUpToTheSystemsLimitWork) {
  std::string accented;
  while (accented.size() + 2 <= 254) accented += "é";
  accented += "x";
  ASSERT_EQ(accented.size(), 255u);
  for (const std::string& name : {std::string(255, 'n'), accented}) {
    for (const char* bytes : {"first", "second"}) {  // made, then replaced
      fileio::Replacement next;
      ASSERT_EQ(next.begin(path(name).c_str()), 0) << bytes;
      ASSERT_EQ(fileio::write(next.stream(), bytes, std::strlen(bytes)), 0);
      ASSERT_EQ(next.commit(), 0);
      EXPECT_EQ(bytesOf(name), bytes);
    }
    fs::remove(path(name));
  }
  EXPECT_TRUE(names().empty());
}

TEST_F(FileLayer, ReplacementRefusesAReadOnlyFile) {
  put("data", "old");
  ASSERT_EQ(chmod(path("data").c_str(), 0444), 0);
  fileio::Replacement next;
  EXPECT_EQ(next.begin(path("data").c_str()), EACCES);
  EXPECT_EQ(bytesOf("data"), "old");
}

TEST_F(FileLayer, ReplacementOfADeviceWritesIntoIt) {
  fileio::Replacement sink;
  ASSERT_EQ(sink.begin("/dev/null"), 0);
  ASSERT_EQ(fileio::write(sink.stream(), "x", 1), 0);
  EXPECT_EQ(sink.commit(), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  fileio::Replacement full;
  ASSERT_EQ(full.begin("/dev/full"), 0);
  ASSERT_EQ(fileio::write(full.stream(), "x", 1), 0);  // still in the buffer
  EXPECT_EQ(full.commit(), ENOSPC);
}

// --- A shared install's data file, opened once and rewritten in place ---------

// Only a regular file of one name, its directory's owner's and group's, is
// opened: a link, a pipe, a second name or another owner's file is refused.
TEST_F(FileLayer, OpenInstalledTakesTheInstallsOwnFileOnly) {
  put("donnees", "abc");
  fileio::File file;
  ASSERT_EQ(fileio::openInstalled(path("donnees").c_str(), true, file), 0);
  file = fileio::File();
  fs::create_symlink(path("donnees"), path("lien"));
  EXPECT_EQ(fileio::openInstalled(path("lien").c_str(), false, file), ELOOP);
  ASSERT_EQ(mkfifo(path("tube").c_str(), 0666), 0);
  EXPECT_EQ(fileio::openInstalled(path("tube").c_str(), false, file), fileio::notRegularFile);
  put("deux-noms", "abc");
  fs::create_hard_link(path("deux-noms"), path("second"));
  EXPECT_EQ(fileio::openInstalled(path("deux-noms").c_str(), false, file), fileio::othersEntry);
  if (geteuid() == 0) {
    put("autre", "abc");
    ASSERT_EQ(chown(path("autre").c_str(), 47999, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(fileio::openInstalled(path("autre").c_str(), false, file), fileio::othersEntry);
  }
  EXPECT_FALSE(file);
}

// The rewrite keeps the file (its inode, so its owner, group and mode); one
// that fails, here past a file-size limit, writes the old bytes back and
// says the file is unchanged once it reads back as it was.
TEST_F(FileLayer, RewriteKeepsTheFileAndPutsTheOldBytesBackOnFailure) {
  put("donnees", "ancien");
  ASSERT_EQ(chmod(path("donnees").c_str(), 0640), 0);
  struct stat before{};
  ASSERT_EQ(stat(path("donnees").c_str(), &before), 0);
  {
    fileio::File file;
    ASSERT_EQ(fileio::openInstalled(path("donnees").c_str(), true, file), 0);
    fileio::Rewrite rewrite;
    ASSERT_EQ(rewrite.begin(file), 0);
    EXPECT_EQ(rewrite.old(), "ancien");
    EXPECT_EQ(rewrite.commit("nouveau contenu"), 0);
  }
  EXPECT_EQ(bytesOf("donnees"), "nouveau contenu");
  struct stat after{};
  ASSERT_EQ(stat(path("donnees").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(modeOf(path("donnees")), 0640u);
  EXPECT_EQ(names(), (std::vector<std::string>{"donnees"}));
  for (const rlim_t limit : {rlim_t{20}, rlim_t{4}}) {
    fileio::File file;
    ASSERT_EQ(fileio::openInstalled(path("donnees").c_str(), true, file), 0);
    fileio::Rewrite rewrite;
    ASSERT_EQ(rewrite.begin(file), 0);
    {
      const SizeLimit size(limit);
      EXPECT_EQ(rewrite.commit(std::string(100, 'x')), EFBIG) << limit;
    }
    EXPECT_TRUE(rewrite.unchanged()) << limit;
    EXPECT_EQ(bytesOf("donnees"), "nouveau contenu") << limit;
  }
}

TEST_F(FileLayer, CopyRestCopiesFromWhereReadingStopped) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>('a' + i % 26);
  put("source", bytes);
  fileio::File source;
  ASSERT_EQ(fileio::openForReading(path("source").c_str(), source), 0);
  char head[54];
  std::size_t got = 0;
  ASSERT_EQ(fileio::read(source.get(), head, sizeof head, got), 0);
  ASSERT_EQ(got, sizeof head);

  fileio::File copy;
  ASSERT_EQ(fileio::open(path("copy").c_str(), "wb", copy), 0);
  ASSERT_EQ(fileio::write(copy.get(), "HEAD", 4), 0);
  ASSERT_EQ(fileio::copyRest(source.get(), copy.get()), 0);
  ASSERT_EQ(fileio::write(copy.get(), "TAIL", 4), 0);
  ASSERT_EQ(copy.close(), 0);
  EXPECT_EQ(bytesOf("copy"), "HEAD" + bytes.substr(54) + "TAIL");
  EXPECT_EQ(std::fgetc(source.get()), EOF);
}

// Holes in the middle and at the end of the source, the copy begun after a
// header read by the stream: the bytes are the same, into a fresh file (which
// keeps the holes) as into a file that appends (which cannot).
TEST_F(FileLayer, CopyRestKeepsTheBytesAroundHoles) {
  constexpr off_t trou = off_t{1} << 20;
  {
    const int fd = ::open(path("creux").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "HEADabc", 7, 0), 7);
    ASSERT_EQ(::pwrite(fd, "def", 3, 7 + trou), 3);
    ASSERT_EQ(::ftruncate(fd, 10 + 2 * trou), 0);  // a hole up to the end
    ASSERT_EQ(::close(fd), 0);
  }
  const std::string apres = "abc" + std::string(static_cast<std::size_t>(trou), '\0') + "def" +
                            std::string(static_cast<std::size_t>(trou), '\0');
  put("journal", "avant\n");
  for (const auto& [mode, name, before] : {std::tuple{"wb", "copie", ""},
                                           std::tuple{"ab", "journal", "avant\n"}}) {
    SCOPED_TRACE(name);
    fileio::File source;
    ASSERT_EQ(fileio::openForReading(path("creux").c_str(), source), 0);
    char head[4];
    std::size_t got = 0;
    ASSERT_EQ(fileio::read(source.get(), head, sizeof head, got), 0);
    fileio::File copy;
    ASSERT_EQ(fileio::open(path(name).c_str(), mode, copy), 0);
    ASSERT_EQ(fileio::copyRest(source.get(), copy.get()), 0);
    ASSERT_EQ(fileio::write(copy.get(), "TAIL", 4), 0);
    ASSERT_EQ(copy.close(), 0);
    EXPECT_EQ(bytesOf(name), before + apres + "TAIL");
  }
}

TEST_F(FileLayer, CopyRestToAFullDeviceFails) {
  put("source", std::string(200000, 's'));
  fileio::File source;
  fileio::File full;
  ASSERT_EQ(fileio::openForReading(path("source").c_str(), source), 0);
  ASSERT_EQ(fileio::open("/dev/full", "wb", full), 0);
  const int error = fileio::copyRest(source.get(), full.get());
  EXPECT_EQ(error != 0 ? error : full.close(), ENOSPC);
}

// An open descriptor of the test's own, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  std::string name(const std::string& directory) const { return directory + std::to_string(fd_); }

 private:
  int fd_;
};

std::string drain(int fd) {
  std::string bytes;
  char buffer[256];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

TEST_F(FileLayer, DescriptorNamesAreWrittenAsTheyAre) {
  put("log", "avant\n");
  const Descriptor appending(::open(path("log").c_str(), O_WRONLY | O_APPEND));
  ASSERT_GE(appending.get(), 0);
  for (const std::string& name :
       {appending.name("/dev/fd/"), appending.name("/proc/self/fd/"),
        appending.name("/proc/thread-self/fd/"),
        appending.name("/proc/" + std::to_string(getpid()) + "/fd/")}) {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(name.c_str()), 0) << name;
    ASSERT_EQ(fileio::write(next.stream(), "x", 1), 0);
    ASSERT_EQ(next.commit(), 0);
    fileio::File opened;
    ASSERT_EQ(fileio::open(name.c_str(), "wb", opened), 0) << name;
    ASSERT_EQ(fileio::write(opened.get(), "y", 1), 0);
    ASSERT_EQ(opened.close(), 0);
  }
  // Appended to, neither emptied nor replaced; the descriptor stays open.
  EXPECT_EQ(bytesOf("log"), "avant\nxyxyxyxy");
  EXPECT_EQ(names(), std::vector<std::string>{"log"});
  EXPECT_EQ(fcntl(appending.get(), F_GETFL) & O_APPEND, O_APPEND);
}

TEST_F(FileLayer, DescriptorNameOfAPipeWritesIntoIt) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const Descriptor reading(ends[0]);
  {
    const Descriptor writing(ends[1]);
    fileio::Replacement next;
    ASSERT_EQ(next.begin(writing.name("/dev/fd/").c_str()), 0);
    ASSERT_EQ(fileio::write(next.stream(), "dans le tube", 12), 0);
    ASSERT_EQ(next.commit(), 0);
  }
  EXPECT_EQ(drain(reading.get()), "dans le tube");
}

TEST_F(FileLayer, DescriptorNamesThatCannotBeWrittenAreRefused) {
  put("data", "old");
  const Descriptor readOnly(::open(path("data").c_str(), O_RDONLY));
  fileio::Replacement next;
  EXPECT_EQ(next.begin(readOnly.name("/dev/fd/").c_str()), EBADF);
  EXPECT_EQ(next.begin("/dev/fd/999"), EBADF);  // not open
  EXPECT_EQ(bytesOf("data"), "old");
}

// Only the names the kernel itself gives descriptors are taken as such; any
// other spelling is an ordinary name, which the kernel resolves (or refuses).
TEST(DescriptorNames, AsTheKernelSpellsThem) {
  const std::string own = "/proc/" + std::to_string(getpid()) + "/fd/";
  const std::string other = "/proc/" + std::to_string(getppid()) + "/fd/";
  const std::vector<std::pair<std::string, int>> table = {
      {"/dev/stdin", 0},
      {"/dev/stdout", 1},
      {"/dev/stderr", 2},
      {"/dev/fd/0", 0},
      {"/dev/fd/3", 3},
      {"/dev/fd/12", 12},
      {"/dev/fd/2147483647", INT_MAX},
      {"/proc/self/fd/7", 7},
      {"/proc/thread-self/fd/7", 7},
      {own + "7", 7},
      {"/dev/fd/03", -1},  // the kernel refuses a leading zero
      {"/proc/self/fd/007", -1},
      {"/dev/fd/00", -1},
      {"/dev/fd/", -1},
      {"/dev/fd/3/", -1},
      {"/dev/fd/+3", -1},
      {"/dev/fd/-1", -1},
      {"/dev/fd/2147483648", -1},
      {"/dev/fd/99999999999", -1},
      {"/dev/fd/3a", -1},
      {"/dev//fd/3", -1},
      {"dev/fd/3", -1},
      {"/dev/stdout/", -1},
      {"/dev/stdoutx", -1},
      {"/proc/self/fd", -1},
      {"/proc/0" + std::to_string(getpid()) + "/fd/7", -1},
      {other + "7", -1},  // another process's descriptor is a file of its own
      {"/proc/self/task/1/fd/7", -1},
  };
  for (const auto& [name, fd] : table) EXPECT_EQ(fileio::descriptorNamed(name.c_str()), fd) << name;
}

TEST_F(FileLayer, DescriptorNameWithALeadingZeroIsAnOrdinaryMissingName) {
  put("log", "avant\n");
  const Descriptor open(::open(path("log").c_str(), O_WRONLY | O_APPEND));
  ASSERT_GE(open.get(), 3);
  const std::string name = "/dev/fd/0" + std::to_string(open.get());
  fileio::File file;
  EXPECT_EQ(fileio::open(name.c_str(), "wb", file), ENOENT);
  fileio::Replacement next;
  EXPECT_NE(next.begin(name.c_str()), 0);
  EXPECT_EQ(bytesOf("log"), "avant\n");
  EXPECT_EQ(names(), std::vector<std::string>{"log"});
}

// A link to a descriptor's name is a link like any other: the kernel
// follows it to the file behind the descriptor, and that file is replaced.
TEST_F(FileLayer, LinkToADescriptorNameIsFollowedByTheKernel) {
  put("log", "avant\n");
  const Descriptor appending(::open(path("log").c_str(), O_WRONLY | O_APPEND));
  ASSERT_GE(appending.get(), 0);
  fs::create_symlink(appending.name("/dev/fd/"), path("lien"));
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("lien").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "x", 1), 0);
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(bytesOf("log"), "x");
  EXPECT_TRUE(fs::is_symlink(path("lien")));
  EXPECT_EQ(names(), (std::vector<std::string>{"lien", "log"}));
}

TEST_F(FileLayer, PipeWithoutReaderIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(path("tube").c_str(), 0600), 0);
  fileio::Replacement next;
  EXPECT_EQ(next.begin(path("tube").c_str()), fileio::noReader);
  fileio::File opened;
  EXPECT_EQ(fileio::open(path("tube").c_str(), "ab", opened), fileio::noReader);

  // With a reader it is written, the writes waiting as usual.
  const Descriptor reader(::open(path("tube").c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_GE(reader.get(), 0);
  ASSERT_EQ(next.begin(path("tube").c_str()), 0);
  EXPECT_EQ(fcntl(fileno(next.stream()), F_GETFL) & O_NONBLOCK, 0);
  ASSERT_EQ(fileio::write(next.stream(), "lu", 2), 0);
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(drain(reader.get()), "lu");
  EXPECT_EQ(names(), std::vector<std::string>{"tube"});
}

// The action that a signal has now.
void (*actionOf(int signal))(int) {
  struct sigaction now{};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST_F(FileLayer, TemporaryFilesAreListedOnlyWhileWritten) {
  const NamedNewFiles named;
  put("data", "old");
  const auto before = actionOf(SIGTERM);
  ASSERT_EQ(before, SIG_DFL);
  {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(path("data").c_str()), 0);
    EXPECT_NE(actionOf(SIGTERM), SIG_DFL);  // caught while a new file exists
    ASSERT_EQ(names().size(), 2u);
    report::removeNewFiles();
    EXPECT_EQ(names(), std::vector<std::string>{"data"});
  }
  EXPECT_EQ(actionOf(SIGTERM), SIG_DFL);

  fileio::Replacement committed;
  ASSERT_EQ(committed.begin(path("data").c_str()), 0);
  ASSERT_EQ(fileio::write(committed.stream(), "new", 3), 0);
  ASSERT_EQ(committed.commit(), 0);
  EXPECT_EQ(actionOf(SIGTERM), SIG_DFL);
  report::removeNewFiles();  // the committed file is no longer its to remove
  EXPECT_EQ(bytesOf("data"), "new");
}

TEST_F(FileLayer, IgnoredSignalStaysIgnoredDuringAReplacement) {
  const NamedNewFiles named;
  const auto previous = std::signal(SIGHUP, SIG_IGN);
  {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(path("data").c_str()), 0);
    EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
  }
  EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
  std::signal(SIGHUP, previous);
}

// A child begins a replacement, says so, and waits: the signal the test then
// sends ends it as the signal does by default, after its new file is removed.
TEST_F(FileLayer, SignalDuringAReplacementRemovesItsNewFile) {
  const NamedNewFiles named;
  put("data", "old");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      fileio::Replacement next;
      if (next.begin(path("data").c_str()) != 0 || fileio::write(next.stream(), "half", 4) != 0 ||
          fileio::flush(next.stream()) != 0)
        _exit(3);
      if (::write(ready[1], "!", 1) != 1) _exit(4);
      for (;;) pause();
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(names().size(), 2u);  // the new file is there
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(names(), std::vector<std::string>{"data"}) << strsignal(signal);
    EXPECT_EQ(bytesOf("data"), "old");
  }
}

// Every signal whose default action ends a program, core-dumping ones too.
std::vector<int> endingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                              SIGSYS};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

// A child begins a replacement of an old file and then gets the signal,
// sent by the test or raised by itself: the new file goes, the old file
// stays whole, and the child dies of that very signal.
TEST_F(FileLayer, EveryEndingSignalDuringAReplacementRemovesItsNewFile) {
  const NamedNewFiles named;
  put("data", "old");
  for (const int signal : endingSignals()) {
    for (const bool raised : {false, true}) {
      const std::string what = std::string(strsignal(signal)) + (raised ? ", raised" : ", sent");
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(ready[0]);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(signal, SIG_DFL);  // as in a program (a sanitizer may catch some)
        fileio::Replacement next;
        if (next.begin(path("data").c_str()) != 0 ||
            fileio::write(next.stream(), "half", 4) != 0 || fileio::flush(next.stream()) != 0)
          _exit(3);
        if (raised) raise(signal);
        if (::write(ready[1], "!", 1) != 1) _exit(4);
        for (;;) pause();
      }
      ::close(ready[1]);
      char byte = 0;
      if (!raised) {
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << what;
        EXPECT_EQ(names().size(), 2u) << what;  // the new file is there
        kill(child, signal);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ::close(ready[0]);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
          << what << ": status " << status;
      EXPECT_EQ(names(), std::vector<std::string>{"data"}) << what;
      EXPECT_EQ(bytesOf("data"), "old") << what;
    }
  }
}

// The signals are caught only while a new file exists, and get back the
// actions they had.
void ownHandler(int) {}

TEST_F(FileLayer, EndingSignalsAreCaughtOnlyDuringAReplacement) {
  const NamedNewFiles named;
  const auto ignoredBefore = std::signal(SIGUSR2, SIG_IGN);
  const auto handledBefore = std::signal(SIGALRM, ownHandler);
  {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(path("data").c_str()), 0);
    for (const int signal : endingSignals()) {
      if (signal == SIGUSR2 || signal == SIGALRM) continue;
      EXPECT_NE(actionOf(signal), SIG_DFL) << strsignal(signal);
      EXPECT_NE(actionOf(signal), SIG_IGN) << strsignal(signal);
    }
    EXPECT_EQ(actionOf(SIGUSR2), SIG_IGN);     // ignored, it stays so
    EXPECT_EQ(actionOf(SIGALRM), ownHandler);  // handled by the program, it stays so
  }
  EXPECT_EQ(actionOf(SIGUSR2), SIG_IGN);
  EXPECT_EQ(actionOf(SIGALRM), ownHandler);
  std::signal(SIGUSR2, ignoredBefore);
  std::signal(SIGALRM, handledBefore);
  EXPECT_EQ(actionOf(SIGTERM), SIG_DFL);
  EXPECT_EQ(actionOf(SIGRTMAX), SIG_DFL);
}

// A program whose effective user differs from its real one (root here)
// saves as its effective user: over root's file it makes a new file only
// where that user may write the directory, and then only the name is
// replaced: the new file is that user's, of the umask's mode (never the
// found file's), and root's file is never written into.
TEST_F(FileLayer, ReplacementOfAnotherUsersFileReplacesOnlyItsName) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to take another effective user";
  for (const mode_t directoryMode : {0755, 0777}) {
    put("data", "old");
    ASSERT_EQ(chmod(path("data").c_str(), 0646), 0);  // the effective user could write it
    ASSERT_EQ(chmod(dir_.c_str(), directoryMode), 0);
    const int held = ::open(path("data").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      umask(027);
      if (seteuid(65534) != 0) _exit(3);
      fileio::Replacement next;
      const int began = next.begin(path("data").c_str());
      if (directoryMode == 0755) _exit(began == EACCES ? 0 : 1);
      const bool saved = began == 0 && fileio::write(next.stream(), "new", 3) == 0 &&
                         next.commit() == 0;
      _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(names(), std::vector<std::string>{"data"});
    char bytes[8] = {};
    EXPECT_EQ(pread(held, bytes, sizeof bytes, 0), 3);
    EXPECT_STREQ(bytes, "old");  // root's file itself, as it was
    ::close(held);
    struct stat now{};
    ASSERT_EQ(lstat(path("data").c_str(), &now), 0);
    if (directoryMode == 0755) {
      EXPECT_EQ(bytesOf("data"), "old");
      EXPECT_EQ(now.st_uid, 0u);
    } else {
      EXPECT_EQ(bytesOf("data"), "new");
      EXPECT_EQ(now.st_uid, 65534u);
      EXPECT_EQ(now.st_mode & 07777, 0640u);
    }
    fs::remove(path("data"));
  }
}

// Another user's file in a directory that keeps each name to its owner (the
// sticky bit, as /tmp) cannot have its name replaced: the save is refused as
// another user's entry, at begin() where the layer sees it coming, and at
// commit() where the kernel says so then (the directory made sticky
// meanwhile), with nothing left behind either way.
TEST_F(FileLayer, ReplacementOfAnotherUsersFileKeptToItsOwnerIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to take another effective user";
  for (const bool atCommit : {false, true}) {
    for (const bool named : {false, true}) {
      put("data", "theirs");
      ASSERT_EQ(chown(path("data").c_str(), 65533, 65533), 0);
      ASSERT_EQ(chmod(path("data").c_str(), 0666), 0);
      ASSERT_EQ(chmod(dir_.c_str(), atCommit ? 0777 : 01777), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The effective user alone changes: the hook takes root back to
        // make the directory sticky.
        if (seteuid(65534) != 0) _exit(3);
        const NamedNewFiles namedFiles;
        fileio::testing::setNamedNewFiles(named);
        const std::string directory = dir_.string();
        const AtCommit sticky([&] {
          if (seteuid(0) != 0 || chmod(directory.c_str(), 01777) != 0 || seteuid(65534) != 0)
            _exit(4);
        });
        fileio::Replacement next;
        const int began = next.begin(path("data").c_str());
        if (!atCommit) _exit(began == fileio::othersEntry ? 0 : 1);
        const bool refused = began == 0 && fileio::write(next.stream(), "mine", 4) == 0 &&
                             next.commit() == fileio::othersEntry;
        _exit(refused ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "status " << status << (atCommit ? ", at commit" : ", at begin")
          << (named ? ", named new file" : "");
      EXPECT_EQ(bytesOf("data"), "theirs");
      EXPECT_EQ(names(), std::vector<std::string>{"data"});
      ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
    }
  }
}

// A link that another user planted is never followed, in a shared sticky
// directory (/tmp) as in one without the sticky bit, whatever
// fs.protected_symlinks says (the save programs' test tries both settings
// in every kind of directory): nobody can lead someone else's save into
// that person's files, at the name or in place of a directory.
TEST_F(FileLayer, ReplacementFollowsNoOtherUsersLink) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant a link as another user";
  for (const mode_t shared : {01777, 0777}) {
    fs::remove_all(path("real"));
    fs::remove_all(path("shared"));
    put("victim", "precious");
    fs::create_directory(path("real"));
    ASSERT_EQ(mkdir(path("shared").c_str(), 0777), 0);
    ASSERT_EQ(chmod(path("shared").c_str(), shared), 0);
    ASSERT_EQ(symlink(path("victim").c_str(), path("shared/copy").c_str()), 0);
    ASSERT_EQ(symlink(path("real").c_str(), path("shared/rep").c_str()), 0);
    for (const char* link : {"shared/copy", "shared/rep"})
      ASSERT_EQ(lchown(path(link).c_str(), 65534, 65534), 0);
    for (const char* name : {"shared/copy", "shared/rep/copy", "shared/rep/victim"}) {
      fileio::Replacement next;
      EXPECT_EQ(next.begin(path(name).c_str()), fileio::othersEntry) << name;
    }
    EXPECT_EQ(bytesOf("victim"), "precious");
    EXPECT_TRUE(fs::is_empty(path("real")));
    EXPECT_EQ(names(), (std::vector<std::string>{"real", "shared", "victim"}));
    // The saver's own link there is followed (root's, here).
    ASSERT_EQ(lchown(path("shared/copy").c_str(), 0, 0), 0);
    fileio::Replacement own;
    ASSERT_EQ(own.begin(path("shared/copy").c_str()), 0);
    ASSERT_EQ(fileio::write(own.stream(), "mine", 4), 0);
    ASSERT_EQ(own.commit(), 0);
    EXPECT_EQ(bytesOf("victim"), "mine");
  }
}

TEST_F(FileLayer, LockIsExclusive) {
  put("shared", "");
  {
    fileio::Lock lock;
    ASSERT_EQ(lock.acquire(path("shared").c_str()), 0);
    const int other = ::open(path("shared.lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
  }
  const int other = ::open(path("shared.lock").c_str(), O_RDWR);
  EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);  // released with the object
  ::close(other);
}

// --- Shared data files --------------------------------------------------------

using namespace std::chrono_literals;

// The files of a shared install: nothing is made, no link followed.
constexpr fileio::Sharing installed{.followLinks = false, .createMissing = false};


// Sets the umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(umask(mask)) {}
  ~Umask() { umask(saved_); }

 private:
  mode_t saved_;
};

TEST_F(FileLayer, LockHeldElsewhereIsGivenUpAfterThePatience) {
  put("shared", "data");
  const int holder = ::open(path("shared.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  fileio::Lock lock;
  EXPECT_EQ(lock.acquire(path("shared").c_str(), {}, 50ms), EWOULDBLOCK);
  EXPECT_EQ(lock.path(), path("shared.lock"));
  // The holder is this very process, as the kernel's table of locks shows it.
  EXPECT_EQ(lock.holder().pid, static_cast<long>(getpid()));
  EXPECT_EQ(lock.holder().uid, static_cast<long>(geteuid()));
  EXPECT_EQ(bytesOf("shared"), "data");
  ASSERT_EQ(flock(holder, LOCK_UN), 0);
  EXPECT_EQ(lock.acquire(path("shared").c_str(), {}, 50ms), 0);
  ::close(holder);
}

TEST_F(FileLayer, LockReleasedDuringTheWaitIsTaken) {
  put("shared", "");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(path("shared.lock").c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(ready[1], "x", 1) != 1) _exit(1);
    usleep(100000);
    _exit(0);  // the lock goes with the process
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  fileio::Lock lock;
  EXPECT_EQ(lock.acquire(path("shared").c_str()), 0);
  int status = 0;
  waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(FileLayer, MadeFilesGetTheirModesWhateverTheUmask) {
  const Umask strict(077);
  fileio::Lock lock;
  ASSERT_EQ(lock.acquire(path("data").c_str()), 0);
  EXPECT_EQ(modeOf(path("data.lock")), 0660u);
  fileio::File file;
  ASSERT_EQ(fileio::openShared(path("data").c_str(), {}, true, file), 0);
  EXPECT_EQ(modeOf(path("data")), 0664u);
  // Reading makes nothing.
  EXPECT_EQ(fileio::openShared(path("other").c_str(), {}, false, file), ENOENT);
  EXPECT_EQ(names(), (std::vector<std::string>{"data", "data.lock"}));
}

TEST_F(FileLayer, SharedInstallMakesNothingAndFollowsNoLink) {
  fileio::Lock lock;
  fileio::File file;
  EXPECT_EQ(lock.acquire(path("data").c_str(), installed), ENOENT);
  EXPECT_EQ(fileio::openShared(path("data").c_str(), installed, true, file), ENOENT);
  EXPECT_TRUE(names().empty());

  put("elsewhere", "victim");
  fs::create_symlink("elsewhere", path("data"));
  fs::create_symlink("elsewhere", path("data.lock"));
  EXPECT_EQ(fileio::openShared(path("data").c_str(), installed, true, file), ELOOP);
  EXPECT_EQ(fileio::openShared(path("data").c_str(), installed, false, file), ELOOP);
  EXPECT_EQ(lock.acquire(path("data").c_str(), installed), ELOOP);
  EXPECT_EQ(bytesOf("elsewhere"), "victim");
}

TEST_F(FileLayer, OwnDataFileLinkIsFollowedButNeverALockFileLink) {
  fs::create_directory(path("real"));
  put("real/data", "abc");
  fs::create_symlink("real/data", path("data"));
  fileio::File file;
  ASSERT_EQ(fileio::openShared(path("data").c_str(), {}, true, file), 0);
  fileio::Lock lock;
  ASSERT_EQ(lock.acquire(path("data").c_str()), 0);
  EXPECT_EQ(lock.path(), path("real/data") + ".lock");  // beside the file itself
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("real/data.lock"))));

  fs::create_symlink("nothing", path("other.lock"));  // even one that names nothing
  put("other", "");
  fileio::Lock other;
  EXPECT_EQ(other.acquire(path("other").c_str()), ELOOP);
  EXPECT_FALSE(fs::exists(path("nothing")));
}

TEST_F(FileLayer, OpenSharedTakesRegularFilesOnlyAndWritableOnesForWriting) {
  put("plain", "abc");
  put("frozen", "abc");
  ASSERT_EQ(chmod(path("frozen").c_str(), 0444), 0);
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  fileio::File file;
  EXPECT_EQ(fileio::openShared(dir_.c_str(), {}, false, file), EISDIR);
  EXPECT_EQ(fileio::openShared(path("pipe").c_str(), {}, true, file), fileio::notRegularFile);
  EXPECT_EQ(fileio::openShared(path("frozen").c_str(), {}, true, file), EACCES);
  EXPECT_EQ(fileio::openShared(path("frozen").c_str(), {}, false, file), 0);
  ASSERT_EQ(fileio::openShared(path("plain").c_str(), installed, true, file), 0);
  char bytes[3];
  std::size_t got = 0;
  ASSERT_EQ(fileio::read(file.get(), bytes, sizeof bytes, got), 0);
  EXPECT_EQ(std::string(bytes, got), "abc");
}

class AppendTest : public FileLayer {
 protected:
  // Opens `name` for writing, reads it through as a load would, and begins
  // an addition of 4-byte records.
  void begin(const std::string& name, fileio::Append& append) const {
    fileio::File file;
    ASSERT_EQ(fileio::openShared(path(name).c_str(), {}, true, file), 0);
    char record[4];
    std::size_t got = sizeof record;
    while (got == sizeof record) ASSERT_EQ(fileio::read(file.get(), record, sizeof record, got), 0);
    ASSERT_EQ(append.begin(file, sizeof record), 0);
  }
};

TEST_F(AppendTest, AddsAfterTheLastWholeRecord) {
  put("records", "AAAABBBBcc");
  fileio::Append append;
  begin("records", append);
  ASSERT_EQ(fileio::write(append.stream(), "CCCC", 4), 0);
  ASSERT_EQ(append.commit(), 0);
  EXPECT_EQ(bytesOf("records"), "AAAABBBBCCCC");
}

TEST_F(AppendTest, DroppedOrFailedLeavesTheWholeRecords) {
  put("records", "AAAABBBBcc");
  {
    fileio::Append dropped;
    begin("records", dropped);
    ASSERT_EQ(fileio::write(dropped.stream(), "CCCC", 4), 0);
    ASSERT_EQ(fileio::flush(dropped.stream()), 0);
  }
  EXPECT_EQ(bytesOf("records"), "AAAABBBB");

  fileio::Append failing;
  begin("records", failing);
  {
    const SizeLimit full(10);  // two bytes of the record fit
    ASSERT_EQ(fileio::write(failing.stream(), "CCCC", 4), 0);
    EXPECT_EQ(failing.commit(), EFBIG);
  }
  EXPECT_EQ(bytesOf("records"), "AAAABBBB");
  EXPECT_EQ(names(), std::vector<std::string>{"records"});
}

}  // namespace
