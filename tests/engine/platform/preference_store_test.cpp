/*
 * Exercises PreferenceStore on real files in a temporary folder and checks what is still there
 * after closing, reopening, file damage and the sudden death of a writing process. One table of
 * typed values feeds both a function that writes them and one that checks them. Tests see the file
 * from outside the store under test, through a second store on the same path or through plain SQL.
 * Expected error lines are announced to the log capture before the store is opened. The last test
 * forks a process that saves without end, kills it at varying moments and compares the file with
 * what that process reported over a pipe.
 */
#include "engine/platform/preference_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <thread>
#include <variant>

#include <gtest/gtest.h>

#include "tests/support/damaged_store.h"
#include "tests/support/sqlite_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Runs after the test body has returned, when the stores held in its local variables are already
  // closed, so the closing is over before the log is judged.
  void TearDown() override { logs.Check(); }
  // Calling this twice in one test opens the same folder again, which is how the tests reopen a
  // store. The caller owns the result, and dropping it closes the store.
  std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::OpenIn(folder.Path()); }

  // GoogleTest builds a new fixture object for every test, so one test's files are not seen by the
  // next.
  Testing::TempFolder folder;
  Testing::LogCapture logs;
};

using Value = std::variant<std::int32_t, float, std::string>;
// The alternative held in value decides which setter Write picks and which getter ExpectStored
// picks. A table entry therefore spells its type out, as std::int32_t{0} or 0.1f do.
struct Stored {
  std::string key;
  Value value;
};

// The writer and the checker walk this same list, and its size is the expected Count(). Keys must
// therefore be unique: a repeated key would overwrite its earlier entry and leave the count one
// short.
const std::vector<Stored>& EveryKindOfValue() {
  // The text with a NUL inside passes its length, 6 + 1 + 5 = 12, because the constructor that
  // takes just a pointer would stop at the NUL and store "before".
  static const std::vector<Stored> values = {
      {"KEY_COINS", std::int32_t{1250}},
      {"int.lowest", std::numeric_limits<std::int32_t>::min()},
      {"int.highest", std::numeric_limits<std::int32_t>::max()},
      {"int.zero", std::int32_t{0}},
      {"AUDIO_MUSIC_VOLUME", 0.1f},
      {"float.negative-zero", -0.0f},
      {"float.largest", std::numeric_limits<float>::max()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.infinity", -std::numeric_limits<float>::infinity()},
      {"KEY_NICKNAME", std::string("墨侠·小七")},
      {"string.empty", std::string()},
      {"string.looks-like-a-number", std::string("00123")},
      {"string.looks-like-a-float", std::string("1e5")},
      {"string.quotes", std::string("it's \"quoted\"'); DROP TABLE preferences; --")},
      {"string.nul-inside", std::string("before\0after", 12)},
      {"string.long", std::string(200000, 'x')},
      {"string.not-utf8", std::string("\xff\xfe\x80 bytes")},
      {"key with spaces, 'quotes' and ; semicolons", std::int32_t{7}},
      {"", std::string("the empty key")},
  };
  return values;
}

void Write(PreferenceStore& store, const Stored& entry) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // if constexpr drops the branches that don't match T, which would not compile otherwise,
        // such as SetInt with a string. T has to be the decayed type: v is a const reference, so
        // comparing decltype(v) itself would match no branch and write nothing.
        if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(entry.key, v);
        if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, v);
        if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, v);
      },
      entry.value);
}

// The fallbacks passed to the getters, -1, 42 and "fallback", occur nowhere in the table, so a
// getter that falls back fails the comparison instead of passing by luck.
void ExpectStored(const PreferenceStore& store, const Stored& entry) {
  SCOPED_TRACE("key '" + entry.key + "'");
  // A failed ASSERT leaves this function but not the caller's loop, so the remaining entries are
  // still checked.
  ASSERT_TRUE(store.HasKey(entry.key));
  if (const auto* i = std::get_if<std::int32_t>(&entry.value)) EXPECT_EQ(store.GetInt(entry.key, -1), *i);
  if (const auto* f = std::get_if<float>(&entry.value)) {
    // Compared as bits because == is too weak here: -0.0f == 0.0f holds, although the bits are
    // 0x80000000 and 0, so a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(entry.key, 42)), std::bit_cast<std::uint32_t>(*f));
  }
  if (const auto* s = std::get_if<std::string>(&entry.value)) EXPECT_EQ(store.GetString(entry.key, "fallback"), *s);
}

TEST_F(PreferenceStoreTest, EveryKindOfValueReadsBackAfterTheStoreIsClosedAndOpenedAgain) {
  {
    auto store = Open();
    for (const Stored& entry : EveryKindOfValue()) Write(*store, entry);
    store->Save();
  }
  auto reopened = Open();
  // The count catches what the loop below can't: extra rows, or two keys that were folded into
  // one.
  EXPECT_EQ(reopened->Count(), EveryKindOfValue().size());
  for (const Stored& entry : EveryKindOfValue()) ExpectStored(*reopened, entry);
}

TEST_F(PreferenceStoreTest, NothingReachesTheFileBeforeSaveAndASaveCarriesEveryChange) {
  auto store = Open();
  store->SetInt("KEY_COINS", 10);
  store->SetString("KEY_NICKNAME", "Qi");
  store->Save();

  store->SetInt("KEY_COINS", 20);
  store->DeleteKey("KEY_NICKNAME");
  store->SetFloat("AUDIO_SOUND_VOLUME", 0.5f);
  {
    // A second store on the same path knows just what the file holds, so it still sees 10 and "Qi"
    // while the first store already has 20 and no nickname pending. The block closes it before the
    // next Save.
    PreferenceStore other(store->File());
    EXPECT_EQ(other.GetInt("KEY_COINS"), 10);
    EXPECT_EQ(other.GetString("KEY_NICKNAME"), "Qi");
    EXPECT_FALSE(other.HasKey("AUDIO_SOUND_VOLUME"));
  }
  store->Save();
  PreferenceStore other(store->File());
  EXPECT_EQ(other.GetInt("KEY_COINS"), 20);
  EXPECT_FALSE(other.HasKey("KEY_NICKNAME"));
  EXPECT_EQ(other.GetFloat("AUDIO_SOUND_VOLUME"), 0.5f);
}

TEST_F(PreferenceStoreTest, DeleteAllClearsTheFileAndKeepsWhatIsSetAfterIt) {
  {
    auto store = Open();
    store->SetInt("KEY_COINS", 10);
    store->SetInt("KEY_EXP", 99);
    store->Save();
    // Clearing and the later SetInt fall into one Save, so their order must be kept. If the
    // clearing were applied last, KEY_ENERGY would vanish and the count would be 0 instead of 1.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("KEY_COINS"));
    store->SetInt("KEY_ENERGY", 30);
    store->Save();
  }
  auto reopened = Open();
  EXPECT_EQ(reopened->Count(), 1u);
  EXPECT_EQ(reopened->GetInt("KEY_ENERGY"), 30);
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneKindAndReadingAnotherGivesTheFallback) {
  auto store = Open();
  store->SetString("Agreement", "yes");
  // The second setter replaces the text along with its kind. After it the string getter gives its
  // fallback "none", neither the old "yes" nor the integer turned into text.
  store->SetInt("Agreement", 1);
  EXPECT_EQ(store->GetInt("Agreement", 0), 1);
  EXPECT_EQ(store->GetString("Agreement", "none"), "none");
  EXPECT_EQ(store->GetFloat("Agreement", 2.5f), 2.5f);
  EXPECT_EQ(store->GetInt("missing", 5), 5);
}

TEST_F(PreferenceStoreTest, ClosingSavesWhatIsPending) {
  // The temporary pointer dies at the end of this statement, which closes the store before the
  // next line opens the file again. No Save is called, so the 3 can reach the file only through
  // closing.
  Open()->SetInt("KEY_DIAMONDS", 3);
  EXPECT_EQ(Open()->GetInt("KEY_DIAMONDS"), 3);
}

TEST_F(PreferenceStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
  const auto file = folder / PreferenceStore::kFileName;
  // The unnamed stream is closed at the end of the statement, so all 8192 bytes are written before
  // the store opens the file.
  std::ofstream(file) << std::string(8192, 'z');
  logs.Expect(Engine::LogType::Error, "cannot be read");

  auto store = Open();
  EXPECT_EQ(store->Count(), 0u);
  store->SetInt("KEY_COINS", 1);
  store->Save();
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable"));
  // The first store is still open at this point, so the value found here comes from the explicit
  // Save and not from closing.
  EXPECT_EQ(Open()->GetInt("KEY_COINS"), 1);
}

TEST_F(PreferenceStoreTest, AnUnusableFileIsKeptAsideBesideAnOlderCopyAndTheStoreStartsEmpty) {
  for (const Testing::StoreDamage& damage : Testing::StoreDamages()) {
    SCOPED_TRACE(damage.what);
    // A folder of its own for each damage keeps the copies set aside in one round from changing
    // the names expected in the next.
    Testing::TempFolder data;
    const auto file = data / PreferenceStore::kFileName;
    damage.make(file);
    // The first name for a set-aside file is taken beforehand, so the store has to choose another,
    // ".unreadable.2", and must leave this content as it is.
    std::ofstream(file.string() + ".unreadable") << "an older copy";
    logs.Expect(Engine::LogType::Error, std::string("cannot be read (") + damage.says);

    auto store = PreferenceStore::OpenIn(data.Path());
    EXPECT_EQ(store->Count(), 0u);
    store->SetInt("KEY_COINS", 1);
    store->Save();
    // Closes the store before the file is examined from outside with a stream and with SQL.
    store.reset();

    std::ifstream older(file.string() + ".unreadable");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older copy");
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable.2"));
    EXPECT_EQ(Testing::QuerySql(file, "PRAGMA integrity_check"), "ok");
    auto reopened = PreferenceStore::OpenIn(data.Path());
    EXPECT_EQ(reopened->Count(), 1u);
    EXPECT_EQ(reopened->GetInt("KEY_COINS"), 1);
  }
  // SQLite's result codes overlap with errno values: SQLITE_NOTADB is 26, which on Linux reads
  // "Text file busy" as an errno, and SQLITE_CANTOPEN is 14, which reads "Bad address". Either
  // phrase in the log would show that a result code went through the wrong table.
  for (const auto& line : logs.Lines()) {
    // SQLite's own words, never an errno text made of its result code.
    EXPECT_EQ(line.text.find("Text file busy"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("Bad address"), std::string::npos) << line.text;
  }
}

// Such a row counts as present, but both number getters give their fallback and only the string
// getter returns the content. For the NULL row that content is "" and not "none", which tells a
// stored nothing from a missing key.
TEST_F(PreferenceStoreTest, AValueOfAnotherKindThanItsRowSaysLoadsAsItsTextForItsReaderToKeepAside) {
  struct Row {
    const char* what;
    const char* sql;
    const char* text;
  };
  const Row rows[] = {
      {"an integer stored as NULL", "('Agreement', 0, NULL)", ""},
      {"an integer stored as a text", "('Agreement', 0, 'yes')", "yes"},
      {"an integer stored as a float", "('Agreement', 0, 2.5)", "2.5"},
      {"an integer beyond 32 bits", "('Agreement', 0, 1099511627776)", "1099511627776"},
      {"a float stored as a text", "('Agreement', 1, 'loud')", "loud"},
      {"a kind that is no kind", "('Agreement', 7, 3)", "3"},
      {"a kind stored as a text", "('Agreement', 'int', 1)", "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Testing::TempFolder data;
    // The row is inserted with plain SQL before the store opens the file, because the store's
    // setters pair each value with its own kind. The value beyond 32 bits is 2^40, far above the
    // int32 maximum of 2147483647.
    Testing::RunSql(data / PreferenceStore::kFileName,
                    std::string(Testing::kStoreTable) + "INSERT INTO preferences VALUES " + row.sql + ";");
    auto store = PreferenceStore::OpenIn(data.Path());
    ASSERT_TRUE(store->HasKey("Agreement"));
    EXPECT_EQ(store->GetInt("Agreement", -9), -9);
    EXPECT_EQ(store->GetFloat("Agreement", -9), -9);
    EXPECT_EQ(store->GetString("Agreement", "none"), row.text);
  }
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeMadeRunsInMemoryWithOneErrorLine) {
  // A regular file now occupies the path given as the folder, so nothing can be created beneath
  // it.
  std::ofstream(folder / "data") << "a file where the data folder should be";
  logs.Expect(Engine::LogType::Error, "this run's settings are kept in memory only");
  auto store = PreferenceStore::OpenIn(folder / "data");
  store->SetInt("KEY_COINS", 3);
  // Save must get through without a file behind it, and the value must still be readable
  // afterwards.
  store->Save();
  EXPECT_EQ(store->GetInt("KEY_COINS"), 3);
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsAnEmptyStoreAndNoError) {
  // Opening the stream creates the file with no bytes in it. SQLite itself treats a file of length
  // zero as an empty database, so this must not be handled as damage.
  std::ofstream(folder / PreferenceStore::kFileName).flush();
  auto store = Open();
  EXPECT_EQ(store->Count(), 0u);
  store->SetInt("KEY_COINS", 2);
  store.reset();
  EXPECT_EQ(Open()->GetInt("KEY_COINS"), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "preferences.sqlite3.unreadable"));
}

// A writer saves generation after generation: 20 integers, 20 floats and 20 texts that all name the
// generation, then the generation itself, in one save. It reports each generation once Save returned.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int report) {
  auto store = PreferenceStore::OpenIn(folder);
  // Picks up from the last committed generation, so the numbers keep rising across all the killed
  // writers that share the folder.
  std::int32_t generation = store->GetInt("generation");
  for (;;) {
    ++generation;
    for (int k = 0; k < 20; ++k) {
      // Every value is computed from the generation and k, so a mix of two saves shows. Generation
      // 2 with k = 3 gives 2 * 31 + 3 = 65, then 0.5 + 3 = 3.5 and a text starting "2:3:".
      store->SetInt(fmt::format("int.{}", k), generation * 31 + k);
      store->SetFloat(fmt::format("float.{}", k), static_cast<float>(generation) * 0.25f + static_cast<float>(k));
      store->SetString(fmt::format("text.{}", k), fmt::format("{}:{}:{}", generation, k, std::string(64, 'p')));
    }
    store->SetInt("generation", generation);
    store->Save();
    // The report must follow Save: sent earlier, it could name a generation that was never
    // committed. _exit skips the exit handlers and static destructors inherited from the test
    // process through fork, and the parent treats such an exit as a failure.
    if (write(report, &generation, sizeof generation) != sizeof generation) _exit(3);
  }
}

TEST_F(PreferenceStoreTest, AWriterKilledAtAnyMomentLosesNoCommittedSaveAndNeverBreaksTheFile) {
  // A fixed seed repeats the same delays in every run of the test, though the point at which a
  // kill lands still depends on the machine.
  std::mt19937 random(20260101);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  // The highest generation known to be committed. It lives outside the loop because all runs work
  // on the same file, and what one run saved is the lower bound for the next.
  std::int32_t reported = 0;
  int reportedSaves = 0;

  for (int run = 0; run < 200; ++run) {
    SCOPED_TRACE(fmt::format("kill {}", run));
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(pipe[0]);
      // Does not return, so the child can't fall through into the checks below or run further
      // tests.
      RunWriter(folder.Path(), pipe[1]);
    }
    // The parent has to give up its copy of the writing end. While it stayed open, the draining
    // loop below would never see the end of the pipe and would block for good.
    close(pipe[1]);
    std::int32_t generation = 0;
    // Every other kill waits for the writer's first save, so that, however busy the machine, half of the
    // kills land among saves and the rest anywhere from the opening of the file on.
    if (run % 2 == 1 && read(pipe[0], &generation, sizeof generation) == sizeof generation) {
      reported = std::max(reported, generation);
      ++reportedSaves;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    // A writer that exits instead of dying by the signal has failed on its own, for example with
    // status 3 after a short write, and the run proves nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;
    // Reports written before the kill stay in the pipe after the writer's death. The loop takes
    // them up to the end of the pipe, so that reported is as high as it can be before the
    // comparison.
    while (read(pipe[0], &generation, sizeof generation) == sizeof generation) {
      reported = std::max(reported, generation);
      ++reportedSaves;
    }
    close(pipe[0]);

    auto store = Open();
    const std::int32_t saved = store->GetInt("generation");
    // The save in flight at the kill may have committed before it could be reported.
    ASSERT_GE(saved, reported);
    // With 7 as the last report the file may hold 7, or 8 if the kill came between the commit and
    // the write to the pipe. It can't hold 9, because the writer reports 8 before it begins 9.
    ASSERT_LE(saved, reported + 1);
    reported = saved;
    // Zero means that no save has been committed so far, so there are no values to compare.
    if (saved == 0) continue;
    for (int k = 0; k < 20; ++k) {
      // All sixty values must belong to the generation just read. One from a neighbouring
      // generation would mean that a save was applied in part.
      ASSERT_EQ(store->GetInt(fmt::format("int.{}", k)), saved * 31 + k);
      ASSERT_EQ(store->GetFloat(fmt::format("float.{}", k)), static_cast<float>(saved) * 0.25f + static_cast<float>(k));
      ASSERT_EQ(store->GetString(fmt::format("text.{}", k)), fmt::format("{}:{}:{}", saved, k, std::string(64, 'p')));
    }
  }
  // The 100 odd-numbered runs each wait for a report before the kill, so a smaller total means
  // that some writer's pipe ended before its first save.
  EXPECT_GE(reportedSaves, 100) << "the writer must have been saving when it was killed";
}

}  // namespace
