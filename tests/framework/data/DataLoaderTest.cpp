/*
 * Tests the loader that reads the game's sheets and localisation lists and collects what is wrong
 * with them. The first DataLoader::Instance call does the loading, so files, parts and language
 * must be in place before it. Parts are hooked into fixed steps: the game step, then the
 * localisation, then the merge step. Problems do not stop the load; they are gathered in order,
 * logged as errors and compared here as whole lines of text.
 */
#include "framework/data/DataLoader.h"
#include "DataFolderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tf::DataLoader;
using tf::DataProblem;
using tf::SheetRow;
using tf::engine::Log;

namespace {

struct Record {
    std::string id;
    int count = 0;
    float weight = 0;
    bool flag = false;
};

// A layer's part as the game writes one: a sheet of records by id.
struct RecordsPart : DataLoader::Part {
    tf::InsertionOrderedMap<Record> records;
    // Notes whether localisation texts were already there when this part ran, which reveals its
    // place in the order of steps.
    bool localisedWhenLoaded = false;
    void Load(DataLoader& loader) override {
        localisedWhenLoaded = !loader.LocalizationData.empty();
        loader.ReadSheet("RECORDS", [this](SheetRow& row) {
            // All four cells are read before Ok is asked, so a row with several bad cells reports
            // each of them. Braces evaluate from left to right, which keeps the problems in column
            // order.
            Record r{row.String("id"), row.Int("count"), row.Float("weight"), row.Bool("flag")};
            // A row with a bad cell is reported but not stored.
            if (!row.Ok()) return;
            // TryAdd refuses an id that is already present, so the first record stays and the
            // later row is the one reported.
            if (!records.TryAdd(r.id, r)) row.Fail("id", "duplicate id");
        });
    }
};
// A type of its own, so that GetPart can tell the part of the merge step from the one of the game
// step.
struct LatePart : RecordsPart {};

class DataLoaderTest : public DataFolderFixture {
protected:
    void SetUp() override {
        // Has to come first, since Write needs the folder it creates.
        DataFolderFixture::SetUp();
        // Read through the fixture's field, so a test can change the language before loading or
        // between reloads.
        DataLoader::SetLanguageSource([this] { return language; });
        // The line for "stone" ends in a comma, so its last cell exists but is empty, which reads
        // as false and is not a problem.
        Write("Data/Game_Data/ITEM_DATA.csv",
              "id,image,producePrefab,harvestPrefab,showOnHUD\nwood,w,pw,hw,True\n"
              "stone,s,ps,hs,");
        WriteList("LOCALIZATION_KEY", {"hello", "score", "bye"});
        WriteList("LOCALIZATION_EN", {"Hello", "Score {0} of {1}", "Bye"});
    }
    void TearDown() override {
        // Registrations are static and outlast the fixture, so null takes them out again for the
        // next test. The language source must be replaced too, because it holds a pointer to this
        // fixture.
        DataLoader::RegisterPart(DataLoader::Step::Game, nullptr);
        DataLoader::RegisterPart(DataLoader::Step::Merge, nullptr);
        DataLoader::SetLanguageSource([] { return std::string("en"); });
        DataFolderFixture::TearDown();
    }
    static std::vector<std::string> Described(const std::vector<DataProblem>& problems) {
        std::vector<std::string> lines;
        for (auto& p : problems)
            lines.push_back(p.ToString());
        return lines;
    }

    std::string language = "en";
};

TEST_F(DataLoaderTest, ItemsReadShowOnHudOnlyWhenFilled) {
    auto& loader = DataLoader::Instance();
    EXPECT_TRUE(loader.Problems().empty()) << ::testing::PrintToString(Described(loader.Problems()));
    ASSERT_NE(loader.GetItemData("wood"), nullptr);
    EXPECT_TRUE(loader.GetItemData("wood")->showOnHUD);
    EXPECT_EQ(loader.GetItemData("stone")->harvestPrefab, "hs");
    EXPECT_FALSE(loader.GetItemData("stone")->showOnHUD);
    EXPECT_EQ(loader.GetItemData("Wood"), nullptr) << "keys compare letter case";
}

TEST_F(DataLoaderTest, PartsRunInTheFixedOrderAndKeepSheetOrder) {
    Write("Data/Game_Data/RECORDS.csv",
          "id,count,weight,flag\nzeta,1,0.5,true\nalpha,2,1e1,False\nmid,-3,2.25,TRUE");
    DataLoader::RegisterPart(DataLoader::Step::Game, [] { return std::make_unique<RecordsPart>(); });
    DataLoader::RegisterPart(DataLoader::Step::Merge, [] { return std::make_unique<LatePart>(); });
    auto& loader = DataLoader::Instance();
    auto& game = loader.GetPart<RecordsPart>();
    EXPECT_FALSE(game.localisedWhenLoaded) << "the game step comes before the localisation";
    EXPECT_TRUE(loader.GetPart<LatePart>().localisedWhenLoaded) << "the merge step comes after it";
    std::vector<std::string> ids;
    for (auto& [id, record] : game.records)
        ids.push_back(id);
    // The order of the sheet, not the alphabetical one, which would put "alpha" first.
    EXPECT_EQ(ids, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(game.records.Find("mid")->count, -3);
    EXPECT_FLOAT_EQ(game.records.Find("alpha")->weight, 10.f);
    EXPECT_TRUE(game.records.Find("mid")->flag);
}

// No step was registered, so GetPart itself has to create and load the part. The second call must
// return the same object and not load again.
TEST_F(DataLoaderTest, AnUnregisteredPartIsLoadedWhenFirstAskedFor) {
    Write("Data/Game_Data/RECORDS.csv", "id,count,weight,flag\na,1,1,true");
    auto& part = DataLoader::Instance().GetPart<RecordsPart>();
    EXPECT_EQ(part.records.size(), 1u);
    EXPECT_EQ(&DataLoader::Instance().GetPart<RecordsPart>(), &part);
}

struct BrokenSheetCase {
    const char* name;
    std::string sheet;
    // The full list expected, in order; a problem too many fails the test as well.
    std::vector<std::string> problems;
};

// The parameter interface is added separately because the fixture already derives from
// ::testing::Test.
class BrokenSheetTest : public DataLoaderTest, public ::testing::WithParamInterface<BrokenSheetCase> {};

TEST_P(BrokenSheetTest, EveryProblemNamesFileLineColumnAndText) {
    Write("Data/Game_Data/RECORDS.csv", GetParam().sheet);
    DataLoader::RegisterPart(DataLoader::Step::Game, [] { return std::make_unique<RecordsPart>(); });
    auto& loader = DataLoader::Instance();
    EXPECT_EQ(Described(loader.Problems()), GetParam().problems);
    for (auto& line : GetParam().problems)
        EXPECT_TRUE(Log::WasLogged(line, spdlog::level::err)) << line;
}

// Resource path of the sheet without its extension, as each problem line begins with it.
const std::string F = "Data/Game_Data/RECORDS";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSheetTest,
    ::testing::Values(
        BrokenSheetCase{"ExtraCell",
                        "id,count,weight,flag\na,1,1,true\nb,2,2,true,oops",
                        {F + " line 3, column 5 'oops': 5 cells where the header has 4 columns"}},
        BrokenSheetCase{"DuplicateId",
                        "id,count,weight,flag\na,1,1,true\nb,1,1,true\na,2,2,false",
                        {F + " line 4, column 1 'a': duplicate id"}},
        BrokenSheetCase{"NumbersThatDoNotParse",
                        "id,count,weight,flag\na,1x,1,true\nb,2,2,5,maybe",
                        {F + " line 3, column 5 'maybe': 5 cells where the header has 4 columns"}},
        BrokenSheetCase{"CellsThatDoNotParse",
                        "id,count,weight,flag\na,1x,2,5,true\nb,2,2;5,yes",
                        {F + " line 2, column 5 'true': 5 cells where the header has 4 columns"}},
        BrokenSheetCase{"EveryBadCellOfEveryRow",
                        "id,count,weight,flag\na,1x,1,true\nb,2,2;5,yes",
                        {F + " line 2, column 2 '1x': not an int (count)",
                         F + " line 3, column 3 '2;5': not a float (weight)",
                         F + " line 3, column 4 'yes': not True or False (flag)"}},
        BrokenSheetCase{"MissingColumn",
                        "id,count,flag\na,1,true\nb,2,false",
                        {F + " line 1: the header has no column 'weight'"}},
        BrokenSheetCase{"FinalLineBreak",
                        "id,count,weight,flag\na,1,1,true\n",
                        {F + " line 3: a blank line (a sheet must not end with a line break)"}},
        BrokenSheetCase{"ShortLineAndBlankLine",
                        "id,count,weight,flag\na,1\n\nb,1,1,true",
                        {F + " line 2, column 3 '': the line ends before column 'weight'",
                         F + " line 2, column 4 '': the line ends before column 'flag'",
                         F + " line 3: a blank line (a sheet must not end with a line break)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataLoaderTest, MissingSheetsAndListsAreProblems) {
    std::filesystem::remove(folder / "Data/Game_Data/ITEM_DATA.csv");
    std::filesystem::remove(folder / "Data/Localization/LOCALIZATION_EN.txt");
    DataLoader::RegisterPart(DataLoader::Step::Game, [] { return std::make_unique<RecordsPart>(); });
    // The order follows the load: the part of the game step, then the localisation, then the
    // items.
    EXPECT_EQ(Described(DataLoader::Instance().Problems()),
              (std::vector<std::string>{"Data/Game_Data/RECORDS: the sheet is missing",
                                        "Data/Localization/LOCALIZATION_EN: the localisation list is missing",
                                        "Data/Game_Data/ITEM_DATA: the sheet is missing"}));
    // The key list is still there, but without its texts no entry is made.
    EXPECT_TRUE(DataLoader::Instance().LocalizationData.empty());
}

// The first name is tried, then the fallback, and if both are absent the result is empty text.
// None of this counts as a problem, unlike a missing sheet.
TEST_F(DataLoaderTest, RootFilesFallBackAndNeverFail) {
    Write("Data/Fallback.csv", "from fallback");
    Write("Data/Folder/Named.csv", "named");
    auto& loader = DataLoader::Instance();
    EXPECT_EQ(loader.LoadFileDataAtRoot("Folder/Named", "Fallback"), "named");
    EXPECT_EQ(loader.LoadFileDataAtRoot("Folder/Absent", "Fallback"), "from fallback");
    EXPECT_EQ(loader.LoadFileDataAtRoot("Folder/Absent", "AlsoAbsent"), "");
    EXPECT_EQ(loader.LoadFileDataAtRoot("Folder/Absent", ""), "");
    EXPECT_TRUE(loader.Problems().empty());
}

TEST_F(DataLoaderTest, LookupsAndTheMissingKeyWarning) {
    // Keys and texts are paired by position. "hello" stands first and fourth, so "Hi again"
    // replaces "Hello", and "fifth" has no text to go with it.
    WriteList("LOCALIZATION_KEY", {"hello", "score", "bye", "hello", "fifth"});
    WriteList("LOCALIZATION_EN", {"Hello", "Score {0} of {1}", "Bye", "Hi again"});
    auto& loader = DataLoader::Instance();
    EXPECT_EQ(loader.GetLocalized("hello"), "Hi again") << "a key listed twice takes the later text";
    std::string value;
    EXPECT_TRUE(loader.TryGetLocalized("score", value, 3, 10));
    EXPECT_EQ(value, "Score 3 of 10");
    // The arguments for the placeholders can also be passed as one list of strings.
    EXPECT_TRUE(loader.TryGetLocalized("score", value, std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(value, "Score a of b");
    // Checked before the first miss, to show that successful lookups do not warn.
    EXPECT_FALSE(Log::WasLogged("Could not find key"));

    // GetLocalized hands back the key itself when there is no text, so something can still be
    // shown. TryGetLocalized returns false instead and leaves the output as it was.
    EXPECT_EQ(loader.GetLocalized("fifth"), "fifth");
    EXPECT_TRUE(Log::WasLogged("Localization: Could not find key fifth", spdlog::level::warn));
    value = "untouched";
    EXPECT_FALSE(loader.TryGetLocalized("nothing", value, 1));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(Log::WasLogged("Localization: Could not find key nothing", spdlog::level::warn));
}

TEST_F(DataLoaderTest, PlaceholdersThatDoNotFitShowTheTextAsWritten) {
    WriteList("LOCALIZATION_KEY", {"two"});
    WriteList("LOCALIZATION_EN", {"{0} and {1}"});
    std::string value;
    // One argument for two placeholders: the lookup still succeeds, but the text is left
    // unformatted and an error naming the key is logged.
    EXPECT_TRUE(DataLoader::Instance().TryGetLocalized("two", value, 1));
    EXPECT_EQ(value, "{0} and {1}");
    EXPECT_TRUE(Log::WasLogged("two", spdlog::level::err));
}

TEST_F(DataLoaderTest, ReloadingAShorterLanguageKeepsTheEarlierTextsOfTheLastKeys) {
    WriteList("LOCALIZATION_FR", {"Bonjour", "Score {0} sur {1}"});
    auto& loader = DataLoader::Instance();
    // Changed only after Instance has loaded the English texts, so the reload writes over them.
    language = "fr";
    loader.ReloadLocalizationData();
    EXPECT_EQ(loader.GetLocalized("hello"), "Bonjour");
    // The French list has two entries for three keys. The reload replaces the first two texts and
    // does not clear the third, so "bye" stays English.
    EXPECT_EQ(loader.GetLocalized("bye"), "Bye");
}

TEST_F(DataLoaderTest, TheListNameIsTheCodeInUpperCase) {
    // Set before the loader is first asked for, so the first load already looks for
    // LOCALIZATION_PT-BR. The hyphen is kept and only the letters change.
    language = "pt-br";
    WriteList("LOCALIZATION_PT-BR", {"Olá"});
    EXPECT_EQ(DataLoader::Instance().GetLocalized("hello"), "Olá");
}

} // namespace
