// The whole distribution installed as the installer installs it, into a
// drive map of a temporary directory; the installed dialer then runs from
// there, finding its control libraries without the map.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "installer/ops/file_operations.h"
#include "installer/ops/proc_file_in_use.h"
#include "installer/ops/sim_ops_services.h"
#include "installer/ops/statvfs_free_space.h"
#include "platform/sim/sim_message_boxes.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::ReadBytes;
using pivdor::testing::WriteBytes;

// Installs the built distribution through the real file operations into a temporary drive map,
// then starts the installed program as a child process and judges it by its state and its standard
// error. Members are initialised in the order declared: c needs temp, MakeDrives needs c, and ops
// takes the five members above it, so keep that order.
struct Installed {
  pivdor::testing::TempDir temp;
  fs::path c = temp / "c";
  DriveMap drives;
  SimMessageBoxes boxes;
  SimOperationsUi ui;
  StatvfsFreeSpace freeSpace;
  ProcFileInUse inUse;
  FileOperations ops{{drives, boxes, ui, freeSpace, inUse}};

  Installed() : drives(MakeDrives()) {}
  DriveMap MakeDrives() {
    fs::create_directories(c / "WINDOWS" / "SYSTEM");
    return DriveMap::Parse("", {{'C', c}, {'A', PIVDOR_DIST_DIR}});
  }
  fs::path dest() const { return c / "PIVDORPR"; }
  fs::path system() const { return c / "WINDOWS" / "SYSTEM"; }
};

struct ManifestFile {
  const char* source;
  const char* installed;
  bool system;
};
const ManifestFile kManifest[] = {
    {"PIVDORPR.EX_", "PIVDORPR.EXE", false}, {"PIVDOR3D.VB_", "PIVDOR3D.VBX", true},
    {"PIVDORCM.VB_", "PIVDORCM.VBX", true},  {"PIVDORDL.VB_", "PIVDORDL.VBX", true},
    {"PIVDORPR.IN_", "PIVDORPR.INI", false}, {"PIVDOR.LG_", "PIVDOR.LGO", false},
    {"PIVDORPR.HL_", "PIVDORPR.HLP", false}, {"FILE_ID.DI_", "FILE_ID.DIZ", false},
    {"README.TX_", "README.TXT", false},
};

// A failed ASSERT returns from this helper only; the calling test goes on with a partial
// installation.
void InstallAll(Installed& in) {
  ASSERT_TRUE(in.ops.MakeDirectories("C:\\PIVDORPR"));
  for (const auto& file : kManifest) {
    const char* into = file.system ? "C:\\WINDOWS\\SYSTEM\\" : "C:\\PIVDORPR\\";
    ASSERT_TRUE(in.ops.InstallFile("A:\\", into, file.source, file.installed)) << file.source;
  }
  EXPECT_TRUE(in.ui.messages.empty());
  EXPECT_TRUE(in.boxes.shown().empty());
}

// Started as from its menu entry: no drive map, no program directory named.
class Dialer {
 public:
  // start() does not wait for the program, so callers use waitForStarted before relying on it.
  explicit Dialer(const Installed& in) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PIVDOR_DRIVES", "PIVDOR_HOME", "PIVDOR_PORTS", "DISPLAY"})
      env.remove(name);
    // With DISPLAY removed, the offscreen platform lets the windows open on a machine without a
    // screen.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(QString::fromStdString((in.dest() / "PIVDORPR.EXE").string()), {});
  }
  // Also covers a test that returned early from a failed ASSERT, so no child outlives it.
  ~Dialer() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  QProcess& process() { return process_; }
  // Each read drains the pipe, so the text is gathered in err_ and every call returns all output
  // so far.
  std::string errors() { return (err_ += process_.readAllStandardError().toStdString()); }

 private:
  // Declared before process_, so it is destroyed after it and the child's runtime directory
  // outlasts the child.
  pivdor::testing::TempDir runtime_;
  QProcess process_;
  std::string err_;
};

TEST(InstalledDialer, EveryFileIsInstalledAsTheBuildMadeIt) {
  Installed in;
  InstallAll(in);
  for (const auto& file : kManifest) {
    const fs::path at = (file.system ? in.system() : in.dest()) / file.installed;
    if (std::string(file.installed) == "PIVDORPR.INI") continue;  // gains the system directory
    // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
    EXPECT_TRUE(ReadBytes(at) == ReadBytes(fs::path(PIVDOR_DIST_FILES_DIR) / file.installed))
        << file.installed;
  }
  EXPECT_EQ(fs::status(in.dest() / "PIVDORPR.EXE").permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  // Installing again over a running copy's files leaves nothing behind.
  InstallAll(in);
}

TEST(InstalledDialer, RunsWithItsControlLibrariesFromTheSystemDirectory) {
  Installed in;
  InstallAll(in);
  Dialer dialer(in);
  ASSERT_TRUE(dialer.process().waitForStarted(10000));
  // Up and running: the keypad window is shown and the program waits.
  EXPECT_FALSE(dialer.process().waitForFinished(4000)) << dialer.errors();
  EXPECT_EQ(dialer.errors().find("control library"), std::string::npos) << dialer.errors();
  // The running dialer holds its libraries open from its start, loaded or
  // not: the installer sees them in use.
  EXPECT_TRUE(in.inUse.inUse(in.system() / "PIVDORCM.VBX"));
  // Comes after the in-use check, which needs the process alive.
  dialer.process().terminate();
  EXPECT_TRUE(dialer.process().waitForFinished(10000));
}

TEST(InstalledDialer, AMissingOrDamagedLibraryIsNamed) {
  for (const char* fault : {"damaged", "missing"}) {
    // A fresh installation for each fault, so the damage of one round does not reach the next.
    Installed in;
    InstallAll(in);
    if (std::string(fault) == "damaged") {
      // The literal is split because \x would take the E of ELF as another hex digit. The result
      // has the four ELF magic bytes and then 999 filler bytes, 1003 in all.
      WriteBytes(in.system() / "PIVDORCM.VBX", std::string("\x7F"
                                                           "ELF",
                                                           4) +
                                                   std::string(999, 'x'));
    } else {
      fs::remove(in.system() / "PIVDORDL.VBX");
    }
    Dialer dialer(in);
    ASSERT_TRUE(dialer.process().waitForStarted(10000));
    const std::string named = std::string(fault) == "damaged" ? "PIVDORCM.VBX" : "PIVDORDL.VBX";
    // At most 100 rounds of up to 100 ms, about ten seconds, ending as soon as the library's name
    // appears.
    for (int i = 0; i < 100 && dialer.errors().find(named) == std::string::npos; ++i) {
      dialer.process().waitForReadyRead(100);
    }
    const std::string errors = dialer.errors();
    EXPECT_NE(errors.find("The control library " + named), std::string::npos) << errors;
    EXPECT_NE(errors.find(fault == std::string("damaged") ? "is damaged" : "is missing"),
              std::string::npos)
        << errors;
    // The message box waits for the user; the program has not crashed.
    EXPECT_EQ(dialer.process().state(), QProcess::Running);
    dialer.process().terminate();
    EXPECT_TRUE(dialer.process().waitForFinished(10000));
    // Ended by the signal or with a nonzero code both pass; only a normal exit with code 0 fails.
    EXPECT_FALSE(dialer.process().exitStatus() == QProcess::NormalExit &&
                 dialer.process().exitCode() == 0);
  }
}

}  // namespace
}  // namespace pivdor::installer
