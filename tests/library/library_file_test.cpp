// The library file on disk: where it goes, its line ends, and what happens when
// it cannot be created.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/library/library_fixture.h"
#include "tests/support/run_capture.h"

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

// Writes real library files into a scratch folder and checks their bytes, their path and the
// failure message. The fixture creates the folder before each test and removes it afterwards,
// undoing any write protection first. Files are read back in binary mode so that the CR of each
// line end stays visible.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LibraryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("kivo_libfile_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The immutable attribute has to go first, since it would block the removal below even for
        // root.
        if (immutable) run_captured({"chattr", "-i", (dir / "prog.mvp").string()}, "");
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    fs::path dir;
    bool immutable = false;
};

TEST_F(LibraryFile, WrittenBesideTheSourceWithCrLfLines) {
    LibraryContext lib(k16F84);
    lib.cx.files.source_file_name = (dir / "prog.bas").string();
    lib.cx.files.library_file_name = "prog.mvp";
    ASSERT_TRUE(write_library(lib.cx));
    const std::string text = read_file(dir / "prog.mvp");
    EXPECT_EQ(text.substr(0, 48), ";*********************************************\r\n");
    EXPECT_NE(text.find("\r\nmov@fw\tmacro bytein\r\n\ts@b bytein\r\n\tmovf bytein,w\r\n\tendm\r\n"), std::string::npos);
    // Eight characters are the six of Start@ plus CR LF, so nothing follows the last line end.
    EXPECT_EQ(text.substr(text.size() - 8), "Start@\r\n");
    EXPECT_EQ(text.find('\n', 0), 47u);  // 46 banner characters, then CR LF
    for (std::size_t i = 0; (i = text.find('\n', i)) != std::string::npos; ++i) ASSERT_EQ(text[i - 1], '\r');
    EXPECT_TRUE(lib.host.message_boxes.empty());
}

TEST_F(LibraryFile, OnlyTheBareNameCounts) {
    LibraryContext lib(k16F84);
    lib.cx.files.source_file_name = (dir / "prog.bas").string();
    lib.cx.files.library_file_name = "../elsewhere/prog.mvp";
    // The folder comes from the source file and only the last part of the library name is used, so
    // ../elsewhere has no effect.
    EXPECT_EQ(library_file_path(lib.cx), (dir / "prog.mvp").string());
}

TEST_F(LibraryFile, MissingFolderGivesTheMessageBox) {
    LibraryContext lib(k16F84);
    // The folder gone is never created, and write_library must not create it either.
    lib.cx.files.source_file_name = (dir / "gone" / "prog.bas").string();
    lib.cx.files.library_file_name = "prog.mvp";
    EXPECT_FALSE(write_library(lib.cx));
    EXPECT_EQ(lib.host.message_boxes,
              std::vector<std::string>{"Unable to Create prog.mvp\r\nMake sure it's not Write Protected"});
}

TEST_F(LibraryFile, ReadOnlyFileKeepsItsContent) {
    const fs::path mvp = dir / "prog.mvp";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // permissions change.
    std::ofstream(mvp) << "old library\r\n";
    fs::permissions(mvp, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::geteuid() == 0) {
        // root writes through permission bits; the immutable attribute holds it back.
        if (run_captured({"chattr", "+i", mvp.string()}, "").exit_status != 0)
            GTEST_SKIP() << "cannot make a file read-only for root here";
        // Set only once chattr has succeeded, so TearDown does not try to lift an attribute that
        // was never applied.
        immutable = true;
    }
    LibraryContext lib(k16F84);
    lib.cx.files.source_file_name = (dir / "prog.bas").string();
    lib.cx.files.library_file_name = "prog.mvp";
    lib.cx.pass.request.need_dl_ms = 1;
    // A copy taken after the request is made, so that a change by the failed write would show up
    // below.
    const RequestFlags before = lib.cx.pass.request;
    EXPECT_FALSE(write_library(lib.cx));
    EXPECT_EQ(lib.host.message_boxes,
              std::vector<std::string>{"Unable to Create prog.mvp\r\nMake sure it's not Write Protected"});
    EXPECT_EQ(read_file(mvp), "old library\r\n");
    EXPECT_EQ(lib.cx.pass.request.need_i_nt, before.need_i_nt);  // nothing written, no state changed
}

}  // namespace
}  // namespace kivo::test
