#include "store/data_folder.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;

// A program laid out as a build or a copy (bin folder only) or as installed (bin beside
// share/orvanel-increments), with a documents folder and a folder chosen at first start.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_ = std::make_unique<::orvanel::testing::TempFolder>("orvanel-data-folder-");
        root_ = temp_->Path();
        fs::create_directories(bin());
        fs::create_directories(chosen());
    }
    void TearDown() override { temp_.reset(); }

    fs::path bin() const { return root_ / "usr" / "bin"; }
    fs::path chosen() const { return root_ / "stick"; }
    fs::path documents() const { return root_ / "home" / "Documents"; }
    void Install() const { fs::create_directories(root_ / "usr" / "share" / "orvanel-increments"); }
    void PutStore(const fs::path& folder) const { std::ofstream(folder / "DATA.xlsx") << "x"; }
    void ReadOnly() const {
        fs::permissions(bin(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    std::unique_ptr<::orvanel::testing::TempFolder> temp_;
    fs::path root_;
};

TEST_F(DataFolderTest, GivenFolderComesFirst) {
    Install();
    PutStore(bin());
    const DataFolder folder = ChooseDataFolder(root_ / "given", bin(), chosen(), documents());
    EXPECT_EQ(folder.path, root_ / "given");
    EXPECT_EQ(folder.source, DataFolderSource::Given);
}

TEST_F(DataFolderTest, CopiedProgramKeepsItsDataBesideItself) {
    const DataFolder folder = ChooseDataFolder(std::nullopt, bin(), std::nullopt, documents());
    EXPECT_EQ(folder.path, bin());
    EXPECT_EQ(folder.source, DataFolderSource::ProgramFolder);
}

TEST_F(DataFolderTest, InstalledProgramKeepsItsDataInTheDocumentsFolder) {
    // The installed bin folder is writable here, as /usr/bin is to the administrator: still
    // no place for the clerk's cases.
    Install();
    const DataFolder folder = ChooseDataFolder(std::nullopt, bin(), std::nullopt, documents());
    EXPECT_EQ(folder.path, documents() / "Orvanel Increments");
    EXPECT_EQ(folder.source, DataFolderSource::Documents);
    EXPECT_FALSE(fs::exists(documents())) << "the rule creates nothing";
}

TEST_F(DataFolderTest, ProgramFolderHoldingDataIsUsedEvenWhenInstalledOrReadOnly) {
    Install();
    PutStore(bin());
    ReadOnly();
    EXPECT_EQ(ChooseDataFolder(std::nullopt, bin(), chosen(), documents()).path, bin());
}

TEST_F(DataFolderTest, InstalledProgramUsesTheChosenFolderWhileItIsThere) {
    Install();
    EXPECT_EQ(ChooseDataFolder(std::nullopt, bin(), chosen(), documents()).source,
              DataFolderSource::ChosenFolder);
    // A chosen folder that is gone (a removed stick) is not used.
    EXPECT_EQ(ChooseDataFolder(std::nullopt, bin(), root_ / "gone", documents()).source,
              DataFolderSource::Documents);
}

TEST_F(DataFolderTest, ReadOnlyCopyOfTheProgramKeepsItsDataElsewhere) {
    ReadOnly();
    if (IsWritableFolder(bin())) {
        GTEST_SKIP() << "the administrator writes into any folder";
    }
    EXPECT_EQ(ChooseDataFolder(std::nullopt, bin(), std::nullopt, documents()).source,
              DataFolderSource::Documents);
}

TEST_F(DataFolderTest, WritableFolderProbeLeavesNothingBehind) {
    EXPECT_TRUE(IsWritableFolder(bin()));
    EXPECT_TRUE(fs::is_empty(bin()));
    EXPECT_FALSE(IsWritableFolder(root_ / "missing"));
}

} // namespace
} // namespace orvanel::store
