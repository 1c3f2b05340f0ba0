// The layout room of the file layer on real files: what it finds at a name,
// what it refuses to change (a link, a file of several names, anything but a
// regular file), what a repair makes and gives, and new files made in a
// directory held open, which never replace nor follow what is at the name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fileio.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// Drives the fileio calls that take a directory descriptor and an entry name against real entries
// in a scratch directory. The fixture opens that directory in SetUp, and a failure there keeps the
// test body from running with a bad descriptor. Tests plant files, links and pipes by full path,
// hand fd() and a bare name to the call, then check the outcome through the path again. Results
// are 0 or an error number, either an errno value or one of fileio's own, such as nameChanged.
class LayoutRoom : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(fileio::openDirectory(dir_.c_str(), directory_), 0); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void put(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    // The mode given to a newly created file is cut by the umask, so it is set explicitly
    // afterwards.
    ASSERT_EQ(chmod(path(name).c_str(), mode), 0);
  }
  // Reads the entry itself, not a link's target, and keeps the set-id and sticky bits. A failed
  // lstat gives 0, so a missing file reads as mode 0.
  mode_t modeOf(const std::string& name) const {
    struct stat info{};
    return lstat(path(name).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
  int fd() const { return directory_.get(); }

  transcript::TempDir scratch_{"layout"};
  // Refers into scratch_, so it must stay declared after it: members are initialised in
  // declaration order.
  const fs::path& dir_ = scratch_.path();
  fileio::Descriptor directory_;
};

// This user's own ids and `mode`: what a user may always give a file of its own.
fileio::Layout own(unsigned mode) {
  return {static_cast<unsigned>(geteuid()), static_cast<unsigned>(getegid()), mode};
}

TEST_F(LayoutRoom, LooksWithoutFollowing) {
  put("file", "x", 0640);
  fileio::Found found;
  ASSERT_EQ(fileio::lookAtEntry(fd(), "file", found), 0);
  EXPECT_FALSE(found.missing);
  EXPECT_EQ(found.mode, 0640u);
  EXPECT_TRUE(found.sameAs(own(0640)));
  EXPECT_FALSE(found.sameAs(own(0644)));
  // An absent name is a successful look: the call returns 0 and reports it through found.missing.
  ASSERT_EQ(fileio::lookAtEntry(fd(), "none", found), 0);
  EXPECT_TRUE(found.missing);
  fs::create_symlink("file", path("link"));
  EXPECT_EQ(fileio::lookAtEntry(fd(), "link", found), ELOOP);
  // The second hard link raises the link count to 2, so "file", accepted above, is now refused
  // under its first name too.
  ASSERT_EQ(link(path("file").c_str(), path("second").c_str()), 0);
  EXPECT_EQ(fileio::lookAtEntry(fd(), "file", found), EMLINK);
  fs::create_directory(path("dir"));
  EXPECT_EQ(fileio::lookAtEntry(fd(), "dir", found), EISDIR);
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(fileio::lookAtEntry(fd(), "fifo", found), fileio::notRegularFile);
}

TEST_F(LayoutRoom, RepairMakesWhatIsMissingAndGivesTheMode) {
  fileio::Found found;
  ASSERT_EQ(fileio::repairEntry(fd(), "made", own(0660), found), 0);
  // found describes the entry before the repair: missing here although the file now exists, and
  // 0644 below although the mode is by then 0664.
  EXPECT_TRUE(found.missing);
  EXPECT_EQ(modeOf("made"), 0660u);
  EXPECT_EQ(fs::file_size(path("made")), 0u);
  put("touched", "kept", 0644);
  ASSERT_EQ(fileio::repairEntry(fd(), "touched", own(0664), found), 0);
  EXPECT_EQ(found.mode, 0644u);
  EXPECT_EQ(modeOf("touched"), 0664u);
  EXPECT_EQ(transcript::readFile(path("touched")), "kept");
}

TEST_F(LayoutRoom, RepairLeavesALinkAndAFileOfSeveralNames) {
  put("target", "", 0600);
  fs::create_symlink("target", path("link"));
  fileio::Found found;
  EXPECT_EQ(fileio::repairEntry(fd(), "link", own(0666), found), ELOOP);
  fs::create_symlink("nowhere", path("dangling"));
  EXPECT_EQ(fileio::repairEntry(fd(), "dangling", own(0666), found), ELOOP);
  // Creating through the dangling link would have made this file.
  EXPECT_FALSE(fs::exists(path("nowhere")));
  ASSERT_EQ(link(path("target").c_str(), path("second").c_str()), 0);
  EXPECT_EQ(fileio::repairEntry(fd(), "second", own(0666), found), EMLINK);
  // Both the link and the second name lead to this file, so a repair that went through would show
  // 0666 here.
  EXPECT_EQ(modeOf("target"), 0600u);
}

TEST_F(LayoutRoom, SubdirectoryMadeWithItsMode) {
  fileio::Descriptor sub;
  bool made = false;
  ASSERT_EQ(fileio::openSubdirectory(fd(), "kept", 0750, sub, made), 0);
  EXPECT_TRUE(made);
  EXPECT_EQ(modeOf("kept"), 0750u);
  // For a directory that already exists the mode argument is not applied: 0700 is asked for, and
  // the look below still finds 0750.
  ASSERT_EQ(fileio::openSubdirectory(fd(), "kept", 0700, sub, made), 0);
  EXPECT_FALSE(made);
  fs::create_symlink("kept", path("link"));
  EXPECT_EQ(fileio::openSubdirectory(fd(), "link", 0700, sub, made), ELOOP);
  fileio::Found found;
  EXPECT_EQ(fileio::lookAtSubdirectory(fd(), "link", found), ELOOP);
  ASSERT_EQ(fileio::lookAtSubdirectory(fd(), "kept", found), 0);
  EXPECT_EQ(found.mode, 0750u);
  ASSERT_EQ(fileio::lookAtSubdirectory(fd(), "none", found), 0);
  EXPECT_TRUE(found.missing);
}

TEST_F(LayoutRoom, NewFileAtAFreeNameOnly) {
  {
    fileio::Replacement copy;
    ASSERT_EQ(copy.beginNew(fd(), "state", 0640), 0);
    ASSERT_EQ(fileio::write(copy.stream(), "abc", 3), 0);
    ASSERT_EQ(copy.commit(), 0);
  }
  EXPECT_EQ(transcript::readFile(path("state")), "abc");
  EXPECT_EQ(modeOf("state"), 0640u);
  fileio::Replacement again;
  EXPECT_EQ(again.beginNew(fd(), "state", 0640), fileio::nameChanged);
  EXPECT_EQ(transcript::readFile(path("state")), "abc");
  // A link at the name is neither replaced nor followed.
  fs::create_symlink("elsewhere", path("planted"));
  EXPECT_EQ(again.beginNew(fd(), "planted", 0640), fileio::nameChanged);
  EXPECT_FALSE(fs::exists(path("elsewhere")));
  // Nor is what comes at the name between the start and the commit.
  ASSERT_EQ(again.beginNew(fd(), "late", 0640), 0);
  // The name was free at beginNew, so only a check made at the commit can notice this file.
  put("late", "theirs");
  ASSERT_EQ(fileio::write(again.stream(), "mine", 4), 0);
  EXPECT_EQ(again.commit(), fileio::nameChanged);
  EXPECT_EQ(transcript::readFile(path("late")), "theirs");

  std::vector<std::string> names;
  ASSERT_EQ(fileio::namesIn(fd(), names), 0);
  // Directory order is unspecified, hence the sort. The exact list also shows that the refused
  // attempts left no extra entry behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"late", "planted", "state"}));
  fileio::File read;
  ASSERT_EQ(fileio::openEntryForReading(fd(), "state", read), 0);
  EXPECT_EQ(fileio::openEntryForReading(fd(), "planted", read), ELOOP);
  // Removes the link itself, which is_symlink then confirms without following it.
  EXPECT_EQ(fileio::removeEntry(fd(), "planted"), 0);
  EXPECT_FALSE(fs::is_symlink(path("planted")));
}

}  // namespace
