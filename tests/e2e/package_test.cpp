// The Debian package as a user gets it: built from this build, unpacked into
// a scratch root, and the installed program run from there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> noWrapper;

class Package : public ::testing::Test {
 protected:
  // Built once per process by the first test that runs. A fatal failure in
  // SetUpTestSuite would have the suite's tests reported as skipped, so a
  // package that does not build fails each test instead.
  void SetUp() override {
    if (!deb_.empty()) return;
    ASSERT_TRUE(scratch_.empty()) << "the package did not build in an earlier test";
    char pattern[] = "/tmp/damage-estimator-package-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    const Outcome built =
        runProgram({"--config", CPACK_CONFIG, "-G", "DEB", "-B", (scratch_ / "out").string()}, "",
                   {}, noWrapper, CPACK_COMMAND, std::chrono::seconds(600));
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(scratch_ / "out")) {
      if (entry.path().extension() == ".deb") deb = entry.path();
    }
    ASSERT_FALSE(deb.empty());
    const Outcome unpacked = runProgram({"-x", deb.string(), (scratch_ / "root").string()}, "", {},
                                        noWrapper, "/usr/bin/dpkg-deb");
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    deb_ = deb;
  }
  static void TearDownTestSuite() {
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  static fs::path installed(const std::string& path) { return scratch_ / "root" / path; }
  // The installed program, started from the root folder.
  static Outcome runInstalled(const std::vector<std::string>& arguments, const std::string& input,
                              const std::vector<std::string>& wrapper = frozenClock) {
    std::vector<std::string> words = {"/usr/bin/env", "-C", "/"};
    words.insert(words.end(), wrapper.begin(), wrapper.end());
    return runProgram(arguments, input, {}, words, installed("usr/bin/damage-estimator"));
  }

  static fs::path scratch_;
  static fs::path deb_;
};

fs::path Package::scratch_;
fs::path Package::deb_;

TEST_F(Package, HoldsTheProgramItsManualCompletionsAndDocuments) {
  EXPECT_EQ(deb_.filename().string(), "damage-estimator_" DAMAGE_ESTIMATOR_VERSION "_amd64.deb");
  for (const char* path :
       {"usr/bin/damage-estimator", "usr/share/man/man1/damage-estimator.1.gz",
        "usr/share/bash-completion/completions/damage-estimator",
        "usr/share/zsh/vendor-completions/_damage-estimator",
        "usr/share/fish/vendor_completions.d/damage-estimator.fish",
        "usr/share/doc/damage-estimator/copyright", "usr/share/doc/damage-estimator/README.md",
        "usr/share/doc/damage-estimator/changelog.gz",
        "usr/share/lintian/overrides/damage-estimator"}) {
    EXPECT_TRUE(fs::is_regular_file(installed(path))) << path;
  }
  // Worked out from the binary by dpkg-shlibdeps, not written by hand.
  const Outcome depends = runProgram({"-f", deb_.string(), "Depends", "Version"}, "", {}, noWrapper,
                                     "/usr/bin/dpkg-deb");
  EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("Version: " DAMAGE_ESTIMATOR_VERSION), std::string::npos);
}

// Debian's package checker finds no error and no warning. What it is told to
// accept is in the package's own overrides, each with its measured reason.
TEST_F(Package, LintianFindsNoErrorOrWarning) {
  const Outcome checked = runProgram({"--fail-on", "error,warning", deb_.string()}, "", {},
                                     noWrapper, "/usr/bin/lintian", std::chrono::seconds(600));
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out, "");
}

// The changelog's newest entry is this version, signed by the package's maintainer.
TEST_F(Package, ChangelogNamesThisVersionAndTheMaintainer) {
  const Outcome changelog =
      runProgram({"-dc", installed("usr/share/doc/damage-estimator/changelog.gz").string()}, "", {},
                 noWrapper, "/bin/gzip");
  ASSERT_EQ(changelog.status, 0) << changelog.err;
  EXPECT_EQ(changelog.out.rfind("damage-estimator (" DAMAGE_ESTIMATOR_VERSION ") unstable;", 0), 0u)
      << changelog.out;
  const Outcome maintainer =
      runProgram({"-f", deb_.string(), "Maintainer"}, "", {}, noWrapper, "/usr/bin/dpkg-deb");
  const std::string signature =
      "\n -- " + maintainer.out.substr(0, maintainer.out.size() - 1) + "  ";
  EXPECT_NE(changelog.out.find(signature), std::string::npos) << maintainer.out;
  EXPECT_EQ(maintainer.out.find("localhost"), std::string::npos) << maintainer.out;
}

TEST_F(Package, InstalledProgramRunsFromAnyFolder) {
  const Outcome version = runInstalled({"--version"}, "", noWrapper);
  EXPECT_EQ(version.out, "damage-estimator " DAMAGE_ESTIMATOR_VERSION "\n");
  EXPECT_EQ(version.status, 0);

  const Outcome session =
      runInstalled({}, answers({"w", "18", "5", "10", "12", "3", "10", "10", "e"}));
  EXPECT_EQ(session.out, transcript("weapon_exit.txt"));
  EXPECT_EQ(session.status, 0);

  const Outcome compare = runInstalled(
      {"compare", "sword=weapon:min=10,max=25,ac=5", "bow:min=8,max=19", "--format", "csv"}, "",
      {"/usr/bin/env", "HOME=/nonexistent", "DAMAGE_ESTIMATOR_SET_UPS=/nonexistent",
       "LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1", "FAKETIME=2024-03-15 12:34:56.785"});
  EXPECT_EQ(compare.status, 0) << compare.err;
  EXPECT_EQ(compare.out.rfind("name,mode,", 0), 0u) << compare.out;
  EXPECT_NE(compare.out.find("\r\nsword,weapon,"), std::string::npos) << compare.out;
  EXPECT_NE(compare.out.find("\r\nbow-2,bow,"), std::string::npos) << compare.out;
}

}  // namespace
