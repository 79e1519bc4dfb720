// The PDM document's file: writing through the archive program into place,
// reading it back, list values, and documents that must be refused without
// anything changing on the disk.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../../KDNModelDoc.m/LocalInterfaces/KDNKdnDocFile.h"
#include "CATProcess.h"
#include "KDNPrivateFolderTestSupport.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"
#include "KDNTestSupport.h"

using kdn_test::ErrorKey;
using kdn_test::ReadFile;
using kdn_test::WriteFile;

namespace {

namespace fs = std::filesystem;

// ---- a tiny zip writer: stored entries with any name, kind and bytes ----

struct ZipEntry {
  // Goes into the archive byte for byte and unchecked, so a test can name a member
  // "../../escaped.txt" or give it an absolute path, names an ordinary archive program may not
  // store as given.
  std::string name;
  std::string content;
  // Unix file type and mode for the external attributes (0: none).
  unsigned int unixMode = 0;
};

// CRC-32 as zip uses it, in the reflected form that consumes each byte from its low bit. The
// register starts with all bits set and is inverted at the end, so empty content gives 0.
std::uint32_t Crc32(const std::string& iBytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : iBytes) {
    crc ^= c;
    // The mask replaces a branch: with a low bit of 1, 0u - 1u is 0xFFFFFFFF and the polynomial is
    // applied; with 0 the mask is 0 and only the shift remains.
    for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Zip fields are little-endian, so the low byte goes first whatever the host's byte order: 0x0800
// appends 00, then 08. Bits above the sixteenth are dropped.
void Put16(std::string& ioBytes, unsigned int iValue) {
  ioBytes += static_cast<char>(iValue & 0xFF);
  ioBytes += static_cast<char>((iValue >> 8) & 0xFF);
}
// The low half goes first, so the signature 0x04034b50 becomes the bytes 50 4B 03 04, which begin
// with the letters "PK".
void Put32(std::string& ioBytes, std::uint32_t iValue) {
  Put16(ioBytes, iValue & 0xFFFF);
  Put16(ioBytes, iValue >> 16);
}

// Builds the archive in two strings in one pass: local headers with their data, and the central
// directory that describes them again. They are joined at the end, followed by the end record. An
// empty list is allowed and gives just the 22-byte end record, an archive without members.
std::string StoredZip(const std::vector<ZipEntry>& iEntries) {
  std::string local, central;
  for (const ZipEntry& e : iEntries) {
    // Must be taken before this entry's header is appended, as the central directory points to the
    // header's first byte. The first entry gets 0. The value also holds in the finished file
    // because the local part is placed at its very start.
    const std::uint32_t offset = static_cast<std::uint32_t>(local.size());
    const std::uint32_t crc = Crc32(e.content);
    const std::uint32_t size = static_cast<std::uint32_t>(e.content.size());
    Put32(local, 0x04034b50);
    Put16(local, 10);
    Put16(local, 0x0800);  // UTF-8 names
    Put16(local, 0);       // stored
    Put16(local, 0);
    // The DOS date packs year since 1980, month and day; 0x21 is month 1 (1 << 5) plus day 1, so
    // 1980-01-01. A plain 0 would mean month 0 and day 0.
    Put16(local, 0x21);
    Put32(local, crc);
    // Written twice, as compressed and as uncompressed size: for stored entries the two are equal.
    Put32(local, size);
    Put32(local, size);
    Put16(local, static_cast<unsigned int>(e.name.size()));
    Put16(local, 0);
    local += e.name;
    local += e.content;

    Put32(central, 0x02014b50);
    // The high byte names the system that made the entry. With 3 (Unix) a reader takes the upper
    // half of the external attributes as a Unix mode; without it the link type of a link member
    // could go unnoticed.
    Put16(central, e.unixMode ? (3u << 8) | 30u : 20u);
    Put16(central, 10);
    Put16(central, 0x0800);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, static_cast<unsigned int>(e.name.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    // The Unix mode belongs in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF and is written as
    // 0xA1FF0000. An entry without a mode writes 0.
    Put32(central, static_cast<std::uint32_t>(e.unixMode) << 16);
    Put32(central, offset);
    central += e.name;
  }
  // The order matters: the offsets recorded above count from the start of the local part, and the
  // end record gives local.size() as the place where the central directory begins.
  std::string bytes = local + central;
  Put32(bytes, 0x06054b50);
  Put16(bytes, 0);
  Put16(bytes, 0);
  // The count is written twice, for this disk and for the whole archive, which are the same in an
  // archive of one part.
  Put16(bytes, static_cast<unsigned int>(iEntries.size()));
  Put16(bytes, static_cast<unsigned int>(iEntries.size()));
  Put32(bytes, static_cast<std::uint32_t>(central.size()));
  Put32(bytes, static_cast<std::uint32_t>(local.size()));
  Put16(bytes, 0);
  return bytes;
}

// ---- every entry below a folder, to compare before and after ----

std::map<std::string, std::string> Snapshot(const std::string& iFolder) {
  // Keyed by the path relative to the folder, so two snapshots are equal when the same names hold
  // the same kinds of entry with the same contents. Modes and times are not compared. A folder
  // that cannot be opened gives an empty map.
  std::map<std::string, std::string> entries;
  std::error_code ec;
  // The error_code overloads keep a failing walk from throwing. The walk ends at the first error
  // and what was gathered until then is returned.
  for (auto it = fs::recursive_directory_iterator(iFolder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& path = it->path();
    const std::string relative = fs::relative(path, iFolder).string();
    // symlink_status does not follow links, and links are tested first: otherwise a link would
    // fall through to ReadFile and be recorded with the content of its target, looking like a
    // plain file.
    if (fs::is_symlink(it->symlink_status()))
      entries[relative] = "link:" + fs::read_symlink(path).string();
    else if (fs::is_directory(it->symlink_status()))
      entries[relative] = "dir";
    else
      entries[relative] = "file:" + ReadFile(path.string());
  }
  return entries;
}

// ---- the programs: recorded, then run for real unless a code is scripted ----

class RecordingPrograms : public KDNSystemUtil::InProcessProgram {
 public:
  // Stands in for the start of a program: the arguments are recorded first, so a scripted or
  // failing run is counted too. The second parameter is left unnamed and ignored, so a real run is
  // waited for until it ends.
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>&) override {
    int scripted = -1;
    {
      // The lock covers just the list and the scripted code and is released before the process
      // starts, so Runs() and Script() do not wait for a running program.
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Runs.push_back(iArguments);
      scripted = m_ScriptedExitCode;
    }
    // A scripted code ends the run here without starting anything. A scripted 0 would thus report
    // success although no archive was written or unpacked.
    if (scripted >= 0) return static_cast<unsigned long>(scripted);
    CATProcess process;
    // 127 and 126 mirror the shell's codes for a command that was not found or could not be
    // executed. Callers see a failed program either way.
    if (FAILED(CATProcess::Start(iArguments, process))) return 127;
    process.Wait();
    unsigned long code = 0;
    if (FAILED(process.GetExitCode(&code))) return 126;
    return code;
  }
  // Returns a copy made under the lock, so a test can go on using it while later runs are added.
  std::vector<std::vector<std::string>> Runs() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Runs;
  }
  // The code applies to every run from now on, not just the next one. Script(-1) goes back to the
  // real programs.
  void Script(int iExitCode) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ScriptedExitCode = iExitCode;
  }

 private:
  std::mutex m_Mutex;
  std::vector<std::vector<std::string>> m_Runs;
  int m_ScriptedExitCode = -1;
};

// ---- documents ----

KDNKdnDocRepRecord Record(const char* iTag, const std::string& iRepKey, const std::string& iPdmKey,
                          const std::vector<std::string>& iNames, const std::vector<std::string>& iDirections,
                          const std::vector<std::string>& iChildKeys, const std::vector<std::string>& iChildPdmKeys,
                          const std::string& iDisplay) {
  // Nothing is checked here, neither the tag nor the lengths of the lists, so tests can also build
  // records that the writer has to refuse.
  KDNKdnDocRepRecord record;
  record.usTag = iTag;
  record.usRepKey = iRepKey.c_str();
  record.usPdmKey = iPdmKey.c_str();
  record.RelationNames = kdn_test::ListOf(iNames);
  record.RelationDirections = kdn_test::ListOf(iDirections);
  record.DirectChildKeys = kdn_test::ListOf(iChildKeys);
  record.DirectChildPdmKeys = kdn_test::ListOf(iChildPdmKeys);
  record.usDisplayString = iDisplay.c_str();
  return record;
}

// A window: a part "Bügel & <Co>" with one relation to a part shown twice
// (once below the relation, once as a second root).
std::vector<KDNKdnDocRepRecord> RootRecords() {
  // The child key "R1-Rep-2" leads to the first of OtherRecords(), whose child "P2-Rep-3" is the
  // second, so both sets are needed for a document that can be read. The display string holds the
  // five characters XML escapes, and a last character that needs four bytes in UTF-8.
  return {Record("o", "P&1-Rep-1", "P&1", {"Part BOM <std>"}, {"LEFT_TO_RIGHT"}, {"R1-Rep-2"}, {"R1"},
                 "Bügel & <Co> \"A\" 'B' > ü€𝄞"),
          Record("o", "P2-Rep-4", "P2", {}, {}, {}, {}, "Träger")};
}
std::vector<KDNKdnDocRepRecord> OtherRecords() {
  // The relation stands before the object on purpose: reading returns a section's objects first,
  // so this order shows the rearrangement.
  return {Record("r", "R1-Rep-2", "R1", {}, {}, {"P2-Rep-3"}, {"P2"}, "1 × Träger"),
          Record("o", "P2-Rep-3", "P2", {}, {}, {}, {}, "Träger")};
}
// Finished markup, not plain text. It mixes a numeric character reference, &#252; for ü, with
// named entities, so decoding is tested for both.
const char* const kPdmNodes =
    "<o><a name=\"id\">P&amp;1</a><a name=\"name\">B&#252;gel &amp; &lt;Co&gt;</a></o>"
    "<o><a name=\"id\">P2</a></o>"
    "<r><a name=\"id\">R1</a><a name=\"source_id\">P&amp;1</a><a name=\"related_id\">P2</a></r>";

// Puts the document together with the production tags, in the order roots, others, PDM nodes. The
// records are escaped by AppendRepNodeElement, while iPdmNodes is inserted as it stands and must
// already be valid markup. The XML declaration is not part of the result; writing adds it.
std::string DocumentText(const std::vector<KDNKdnDocRepRecord>& iRoots, const std::vector<KDNKdnDocRepRecord>& iOthers,
                         const std::string& iPdmNodes = kPdmNodes) {
  CATUnicodeString text = KDNKdnDocFile::DocumentStartTag();
  text += KDNKdnDocFile::SectionStartTag(KDNKdnDocFile::RootRepNodesTag);
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
  // used in a function that returns a string.
  for (const KDNKdnDocRepRecord& r : iRoots) EXPECT_EQ(KDNKdnDocFile::AppendRepNodeElement(r, &text), S_OK);
  text += KDNKdnDocFile::SectionEndTag(KDNKdnDocFile::RootRepNodesTag);
  text += KDNKdnDocFile::SectionStartTag(KDNKdnDocFile::OtherRepNodesTag);
  for (const KDNKdnDocRepRecord& r : iOthers) EXPECT_EQ(KDNKdnDocFile::AppendRepNodeElement(r, &text), S_OK);
  text += KDNKdnDocFile::SectionEndTag(KDNKdnDocFile::OtherRepNodesTag);
  text += KDNKdnDocFile::SectionStartTag(KDNKdnDocFile::PdmNodesTag);
  text += iPdmNodes.c_str();
  text += KDNKdnDocFile::SectionEndTag(KDNKdnDocFile::PdmNodesTag);
  text += KDNKdnDocFile::DocumentEndTag();
  return text.ConvertToStdString();
}

// Turns a record into one line, so that a mismatch prints readable text. The record's XML element
// is left out: a record built by a test and the same record read from a file then compare as
// equal.
std::string Describe(const KDNKdnDocRepRecord& iRecord) {
  return kdn_test::Narrow(iRecord.usTag) + " " + kdn_test::Narrow(iRecord.usRepKey) + " " +
         kdn_test::Narrow(iRecord.usPdmKey) + " [" + kdn_test::Join(iRecord.RelationNames) + "] [" +
         kdn_test::Join(iRecord.RelationDirections) + "] [" + kdn_test::Join(iRecord.DirectChildKeys) + "] [" +
         kdn_test::Join(iRecord.DirectChildPdmKeys) + "] " + kdn_test::Narrow(iRecord.usDisplayString);
}
std::vector<std::string> Describe(const std::vector<KDNKdnDocRepRecord>& iRecords) {
  std::vector<std::string> texts;
  for (const KDNKdnDocRepRecord& r : iRecords) texts.push_back(Describe(r));
  return texts;
}

const std::string kPlaceholder = "<dummy/>\n\n";
// Every refusal to read is expected under this one key, whatever is wrong with the document.
const char* const kRefused = "KDNMessageUtil.FileCannotBeOpened_1018";

class KdnDocFileTest : public ::testing::Test {
 protected:
  // Documents and temporary files get separate folders below one root, so a test can tell what was
  // left beside a document from what was left by unpacking, and a snapshot of the root covers
  // both.
  void SetUp() override {
    ASSERT_FALSE(m_Root.Path().empty());
    m_Folder = m_Root.Path() + "/docs";
    m_Tmp = m_Root.Path() + "/tmp";
    ASSERT_EQ(mkdir(m_Folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(m_Tmp.c_str(), 0700), 0);
    // Reading unpacks below TMPDIR. Setting it per test keeps the leftovers of other processes out
    // of the checks that expect this folder to be empty.
    m_Env.Set("TMPDIR", m_Tmp);
    // From here on the archive programs are run through m_Programs, which records them.
    KDNSystemCallTestAccess::Install(&m_Programs);
  }
  // The installed pointer refers to a member of this fixture, so it has to be taken back before
  // the fixture is destroyed. GoogleTest calls this even when SetUp ended early.
  void TearDown() override { KDNSystemCallTestAccess::Install(nullptr); }

  std::string Doc(const std::string& iName = "Window1.KDNDoc") const { return m_Folder + "/" + iName; }
  HRESULT Write(const std::string& iPath, const std::string& iText, bool iMayReplace) {
    return KDNKdnDocFile::WriteDocument(iPath.c_str(), iText.c_str(), iMayReplace ? 1 : 0);
  }
  HRESULT Read(const std::string& iPath, KDNKdnDocContent& oContent,
               std::size_t iLimit = KDNKdnDocFile::DefaultMaxMemberBytes) {
    return KDNKdnDocFile::ReadDocument(iPath.c_str(), &oContent, iLimit);
  }
  // The archive's member, unpacked by the real program into a folder of its own.
  std::map<std::string, std::string> Members(const std::string& iArchive) {
    // Emptied on each call, so members of an archive unpacked earlier cannot appear in the result.
    // The folder lies beside "docs" and "tmp" and does not disturb their snapshots.
    const std::string out = m_Root.Path() + "/members";
    fs::remove_all(out);
    fs::create_directory(out);
    // Starts as a value the check below rejects, so a run that never sets the code cannot pass for
    // a success.
    unsigned long code = 99;
    const std::string unzip = KDNKdnDocFile::ProgramPath("rvq_unzip").ConvertToStdString();
    std::string line;
    EXPECT_EQ(CATProcess::JoinCommandLine({unzip, "-o", "-j", "-q", "-d", out, iArchive}, line), S_OK);
    // Started directly, not through m_Programs, so this unpacking does not count in Runs().
    EXPECT_EQ(CATProcess::Run(line.c_str(), &code), S_OK);
    EXPECT_EQ(code, 0u);
    return Snapshot(out);
  }

  // Declared first and therefore destroyed last, after the members that may still refer to paths
  // below it.
  kdn_test::TempFolder m_Root{"kdn-kdndoc"};
  kdn_test::EnvGuard m_Env;
  RecordingPrograms m_Programs;
  std::string m_Folder, m_Tmp;
};

TEST_F(KdnDocFileTest, WriteAndReadBackKeepEveryValue) {
  const std::string text = DocumentText(RootRecords(), OtherRecords());
  // Replacing is not allowed here, and need not be: no document of that name exists yet.
  const HRESULT hrWrite = Write(Doc(), text, false);
  ASSERT_EQ(hrWrite, S_OK) << kdn_test::ErrorTextOf(hrWrite);

  // Only the document is left in its folder: no member, no private folder.
  const auto folder = Snapshot(m_Folder);
  ASSERT_EQ(folder.size(), 1u) << folder.begin()->first;
  EXPECT_EQ(folder.begin()->first, "Window1.KDNDoc");
  // The first two bytes of a zip file, which show that an archive and not the bare XML was put in
  // place.
  EXPECT_EQ(ReadFile(Doc()).substr(0, 2), "PK");

  // One member, named after the document, holding the declared UTF-8 text,
  // each value escaped exactly once.
  const auto members = Members(Doc());
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members.begin()->first, "Window1.KDNDoc.tmp");
  // Cuts off the "file:" that Snapshot puts before a file's content, five characters.
  const std::string member = members.begin()->second.substr(5);
  // The declaration in front and the two line breaks at the end come from WriteDocument; the text
  // between them must be unchanged.
  EXPECT_EQ(member, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text + "\n\n");
  EXPECT_NE(member.find("<a name=\"PdmKey\">P&amp;1</a>"), std::string::npos);
  EXPECT_NE(member.find("Bügel &amp; &lt;Co&gt; &quot;A&quot; &apos;B&apos; &gt; ü€𝄞"), std::string::npos);
  // "&amp;amp;" would appear if an already escaped "P&amp;1" were escaped a second time.
  EXPECT_EQ(member.find("&amp;amp;"), std::string::npos);
  EXPECT_NE(member.find("<a name=\"RelationNames\">Part BOM &lt;std&gt;</a>"), std::string::npos);
  // An empty list is written as an empty element rather than left out.
  EXPECT_NE(member.find("<a name=\"DirectChildKeys\"></a>"), std::string::npos);

  // Read back: every value as it was written, the PDM nodes decoded once.
  KDNKdnDocContent content;
  const HRESULT hrRead = Read(Doc(), content);
  ASSERT_EQ(hrRead, S_OK) << kdn_test::ErrorTextOf(hrRead);
  EXPECT_EQ(content.eState, KDNKdnDocContent::Read);
  EXPECT_EQ(kdn_test::Narrow(content.usMemberName), "Window1.KDNDoc.tmp");
  EXPECT_EQ(Describe(content.RootRecords), Describe(RootRecords()));
  // The records of a section come back as its objects, then its relations.
  std::vector<KDNKdnDocRepRecord> OtherObjectsThenRelations;
  // Two passes keep the written order within each kind. For OtherRecords() this gives P2-Rep-3,
  // then R1-Rep-2, the reverse of how they were written.
  for (const char* pcTag : {"o", "r"})
    for (const KDNKdnDocRepRecord& r : OtherRecords())
      if (r.usTag == pcTag) OtherObjectsThenRelations.push_back(r);
  EXPECT_EQ(Describe(content.OtherRecords), Describe(OtherObjectsThenRelations));
  ASSERT_TRUE(!!content.spPdmNodesElement);
  const auto pdmNodes = kdn_test::ChildElements(content.spPdmNodesElement);
  ASSERT_EQ(pdmNodes.size(), 3u);
  // Child 1 is the "name" entry of the first PDM node. Its &#252; and &amp; must come back as ü
  // and &, with no entity left over.
  EXPECT_EQ(kdn_test::TextOf(kdn_test::ChildElements(pdmNodes[0])[1]), "Bügel & <Co>");
  ASSERT_TRUE(!!content.RootRecords[0].spElement);
  EXPECT_EQ(kdn_test::TagOf(content.RootRecords[0].spElement), "o");

  // The programs ran by absolute path with exactly these arguments.
  const auto runs = m_Programs.Runs();
  // One run for the save and one for the read, so neither starts a further program, such as a test
  // of the archive.
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[0].size(), 6u);
  EXPECT_EQ(runs[0][0], KDNKdnDocFile::ProgramPath("rvq_zip").ConvertToStdString());
  EXPECT_EQ(runs[0][0].front(), '/');
  EXPECT_EQ(std::vector<std::string>(runs[0].begin() + 1, runs[0].begin() + 4),
            (std::vector<std::string>{"-q", "-j", "-m"}));
  // The archive is first built in a folder directly inside the document's own folder, not below
  // TMPDIR. The member lies in that same private folder, as checked next.
  EXPECT_EQ(fs::path(runs[0][4]).parent_path().parent_path(), fs::path(m_Folder));
  EXPECT_EQ(fs::path(runs[0][5]).filename(), "Window1.KDNDoc.tmp");
  EXPECT_EQ(fs::path(runs[0][5]).parent_path(), fs::path(runs[0][4]).parent_path());
  ASSERT_EQ(runs[1].size(), 7u);
  EXPECT_EQ(runs[1][0], KDNKdnDocFile::ProgramPath("rvq_unzip").ConvertToStdString());
  EXPECT_EQ(std::vector<std::string>(runs[1].begin() + 1, runs[1].begin() + 5),
            (std::vector<std::string>{"-o", "-j", "-q", "-d"}));
  // Reading, in contrast, unpacks into a folder directly below TMPDIR and writes nothing beside
  // the document.
  EXPECT_EQ(fs::path(runs[1][5]).parent_path(), fs::path(m_Tmp));
  EXPECT_EQ(runs[1][6], Doc());
  EXPECT_TRUE(Snapshot(m_Tmp).empty()) << "the private folder is gone";
}

TEST_F(KdnDocFileTest, SavingReplacesOnlyWhatMayBeReplacedAndReportsFailures) {
  const std::string text = DocumentText(RootRecords(), OtherRecords());
  // Holds just the second root, which has no children, so the document is complete without other
  // records and can be read back at the end.
  const std::string other = DocumentText({RootRecords()[1]}, {});

  // A new document's placeholder counts as absent: the first save succeeds.
  WriteFile(Doc(), kPlaceholder);
  ASSERT_EQ(Write(Doc(), text, false), S_OK);
  const std::string saved = ReadFile(Doc());
  // The placeholder is exactly 10 bytes long, "<dummy/>" and two line breaks, so a longer file
  // shows that it was replaced.
  ASSERT_GT(saved.size(), 10u);

  struct Case {
    const char* what;
    std::string path;
    bool mayReplace;
    int exitCode;  // of the archive program; -1: the real one
    std::string error;
  };
  // Each case has its own cause and error key: permission to replace, the exit code of the
  // program, or a target that cannot be written. The second would succeed with the real program,
  // since replacing is allowed there.
  const std::vector<Case> cases{
      {"a document not fully read", Doc(), false, -1, "KDNMessageUtil.SaveToDirFailed_1059"},
      {"the archive program fails", Doc(), true, 3, "KDNMessageUtil.RvqArchiveCommandFailed_1074"},
      {"a folder of the document's name", m_Folder + "/Folder.KDNDoc", true, -1, "KDNMessageUtil.NoFileAccess_1055"},
      {"no such folder", m_Folder + "/none/W.KDNDoc", true, -1, "KDNMessageUtil.NoFileAccess_1055"},
  };
  // Created before the loop so that it is part of each "before" snapshot.
  ASSERT_EQ(mkdir((m_Folder + "/Folder.KDNDoc").c_str(), 0700), 0);
  for (const Case& c : cases) {
    const auto before = Snapshot(m_Folder);
    m_Programs.Script(c.exitCode);
    const HRESULT hr = Write(c.path, other, c.mayReplace);
    // Reset right after the call, so that the scripted code cannot leak into later saves and
    // reads.
    m_Programs.Script(-1);
    EXPECT_TRUE(FAILED(hr)) << c.what;
    EXPECT_EQ(ErrorKey(hr), c.error) << c.what;
    EXPECT_EQ(Snapshot(m_Folder), before) << c.what << ": the old document and nothing else";
  }
  // Checks the bytes across all cases together, against the file as it was after the first save.
  EXPECT_EQ(ReadFile(Doc()), saved);

  // The programs' command lines lose line breaks: a path holding one would
  // name another file there, so it is refused before anything runs.
  ASSERT_EQ(mkdir((m_Folder + "/a\nb").c_str(), 0700), 0);
  // Compared again after the refused save and the refused read: an equal count proves that neither
  // started a program.
  const size_t runs = m_Programs.Runs().size();
  EXPECT_EQ(ErrorKey(Write(m_Folder + "/a\nb/W.KDNDoc", other, true)), "AssertionFailedERR_1003");
  KDNKdnDocContent refused;
  EXPECT_EQ(ErrorKey(Read(m_Folder + "/a\nb/W.KDNDoc", refused)), kRefused);
  EXPECT_EQ(m_Programs.Runs().size(), runs);
  EXPECT_TRUE(Snapshot(m_Folder + "/a\nb").empty());

  // Allowed to replace: the new content is in place.
  ASSERT_EQ(Write(Doc(), other, true), S_OK);
  KDNKdnDocContent content;
  ASSERT_EQ(Read(Doc(), content), S_OK);
  // One root and no others: nothing of the earlier, larger document is mixed into the new one.
  EXPECT_EQ(Describe(content.RootRecords), Describe(std::vector<KDNKdnDocRepRecord>{RootRecords()[1]}));
  EXPECT_TRUE(content.OtherRecords.empty());
  EXPECT_EQ(Snapshot(m_Folder).size(), 3u);  // the document and the two folders of the cases
}

TEST_F(KdnDocFileTest, ListValuesAndKeysHoldingTheSeparatorAreRefused) {
  struct Case {
    std::vector<std::string> list;
    std::string joined;  // "!" + the refused element when refused
  };
  // An empty list is valid and joins to "", but an empty element is refused: if it were joined, a
  // list holding just "" would also give "" and could not be told from the empty list.
  const std::vector<Case> cases{
      {{}, ""},
      {{"a"}, "a"},
      {{"Part BOM", "Document", "ü & <x>"}, "Part BOM|Document|ü & <x>"},
      {{"a", "b|c"}, "!b|c"},
      {{"|"}, "!|"},
      {{"a", ""}, "!"},
  };
  for (const Case& c : cases) {
    // Given a value beforehand to show that a refused join leaves the output untouched.
    CATUnicodeString value = "unchanged";
    const HRESULT hr = KDNKdnDocFile::JoinList(kdn_test::ListOf(c.list), &value);
    if (c.joined.empty() || c.joined[0] != '!') {
      ASSERT_EQ(hr, S_OK) << c.joined;
      EXPECT_EQ(kdn_test::Narrow(value), c.joined);
      CATListValCATUnicodeString back;
      // Splitting must return the list that was joined, including no elements at all for "", not a
      // single empty one.
      ASSERT_EQ(KDNKdnDocFile::SplitList(value, &back), S_OK);
      EXPECT_EQ(kdn_test::Strings(back), c.list) << "read back as written";
    } else {
      std::string first;
      // The error's first parameter has to name the refused element, "b|c" and not "a|b|c". For
      // the empty element it is empty.
      EXPECT_EQ(ErrorKey(hr, &first), "KDNMessageUtil.ValueContainsSeparator_1312") << c.joined;
      EXPECT_EQ(first, c.joined.substr(1));
      EXPECT_EQ(kdn_test::Narrow(value), "unchanged");
    }
  }

  // A rep key, PDM key, child key or relation name holding "|" makes the
  // element unwritable; nothing is appended.
  std::vector<KDNKdnDocRepRecord> bad{
      Record("o", "A|B-Rep-1", "A|B", {}, {}, {}, {}, "x"),
      Record("o", "A-Rep-1", "A|B", {}, {}, {}, {}, "x"),
      Record("o", "A-Rep-1", "A", {}, {}, {"C|D-Rep-2"}, {"C|D"}, "x"),
      Record("o", "A-Rep-1", "A", {"Rel|X"}, {"LEFT_TO_RIGHT"}, {}, {}, "x"),
  };
  for (const KDNKdnDocRepRecord& r : bad) {
    // Starts with text already in it, so a partly appended element would show, as would a cleared
    // string.
    CATUnicodeString text = "<rootRepNodes>";
    const HRESULT hr = KDNKdnDocFile::AppendRepNodeElement(r, &text);
    EXPECT_EQ(ErrorKey(hr), "KDNMessageUtil.ValueContainsSeparator_1312") << Describe(r);
    EXPECT_EQ(kdn_test::Narrow(text), "<rootRepNodes>");
  }
  // The display string is no list: "|" is kept there.
  CATUnicodeString text;
  ASSERT_EQ(KDNKdnDocFile::AppendRepNodeElement(Record("o", "A-Rep-1", "A", {}, {}, {}, {}, "a|b"), &text), S_OK);
  EXPECT_NE(kdn_test::Narrow(text).find(">a|b<"), std::string::npos);
  // Lists of different counts and unknown directions are refused as well.
  for (const KDNKdnDocRepRecord& r :
       {Record("o", "A-Rep-1", "A", {"R"}, {}, {}, {}, ""), Record("o", "A-Rep-1", "A", {"R"}, {"UP"}, {}, {}, ""),
        Record("x", "A-Rep-1", "A", {}, {}, {}, {}, "")})
    EXPECT_TRUE(FAILED(KDNKdnDocFile::AppendRepNodeElement(r, &text))) << Describe(r);
}

TEST_F(KdnDocFileTest, EmptyRenamedAndMinimalDocumentsOpen) {
  // The same object serves all reads below, so each read must replace what the one before it left.
  KDNKdnDocContent content;
  // Missing and placeholder: empty, nothing unpacked.
  ASSERT_EQ(Read(Doc(), content), S_OK);
  EXPECT_EQ(content.eState, KDNKdnDocContent::Empty);
  WriteFile(Doc(), kPlaceholder);
  ASSERT_EQ(Read(Doc(), content), S_OK);
  EXPECT_EQ(content.eState, KDNKdnDocContent::Empty);
  // The empty cases are settled without the archive program: neither read so far has started one.
  EXPECT_TRUE(m_Programs.Runs().empty());

  // A document renamed after saving still opens, through its old member name.
  ASSERT_EQ(Write(Doc(), DocumentText(RootRecords(), OtherRecords()), true), S_OK);
  // Only the file's name changes; the member inside keeps the name it was saved under, so the
  // reader must not expect one derived from the document's present name.
  ASSERT_EQ(rename(Doc().c_str(), Doc("Renamed.KDNDoc").c_str()), 0);
  ASSERT_EQ(Read(Doc("Renamed.KDNDoc"), content), S_OK);
  EXPECT_EQ(kdn_test::Narrow(content.usMemberName), "Window1.KDNDoc.tmp");
  EXPECT_EQ(Describe(content.RootRecords), Describe(RootRecords()));
  EXPECT_EQ(Snapshot(m_Folder).size(), 1u) << "nothing extracted beside the document";

  // Any single member name; a root without child elements is an empty
  // document; elements of other names around the sections are passed over.
  const std::vector<std::pair<std::string, size_t>> texts{
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><kdnDoc version=\"1.0\"/>\n\n", 0},
      {"<kdnDoc><rootRepNodes>\n<o><a name=\"RepKey\">A-Rep-1</a><a name=\"PdmKey\">A</a><a name=\"Extra\">x</a></o>"
       "</rootRepNodes><otherRepNodes/><pdmNodes/><comment>ignored</comment></kdnDoc>",
       1}};
  for (const auto& [member, roots] : texts) {
    WriteFile(Doc("Any.KDNDoc"), StoredZip({{"some name.xml", member}}));
    ASSERT_EQ(Read(Doc("Any.KDNDoc"), content), S_OK) << member;
    EXPECT_EQ(content.eState, KDNKdnDocContent::Read);
    EXPECT_EQ(kdn_test::Narrow(content.usMemberName), "some name.xml");
    EXPECT_EQ(content.RootRecords.size(), roots);
  }
  EXPECT_TRUE(Snapshot(m_Tmp).empty());
}

// A member of the sections given, and a rep-node element of it: its PDM key
// is the first letter of its key.
std::string Doc1(const std::string& iRoots, const std::string& iOthers, const std::string& iTail = "<pdmNodes/>") {
  return "<kdnDoc version=\"1.0\"><rootRepNodes>" + iRoots + "</rootRepNodes><otherRepNodes>" + iOthers +
         "</otherRepNodes>" + iTail + "</kdnDoc>";
}
// iChildren is the list already joined with "|". Relation lists and the children's PDM keys are
// left out, which the reader accepts. An empty display string leaves its element out as well. For
// example, Rep("o", "A-1", "B-2") has the PDM key "A" and one child.
std::string Rep(const std::string& iTag, const std::string& iKey, const std::string& iChildren,
                const std::string& iDisplay = "") {
  return "<" + iTag + "><a name=\"RepKey\">" + iKey + "</a><a name=\"PdmKey\">" + iKey.substr(0, 1) +
         "</a><a name=\"DirectChildKeys\">" + iChildren + "</a>" +
         (iDisplay.empty() ? "" : "<a name=\"DisplayString\">" + iDisplay + "</a>") + "</" + iTag + ">";
}

// Rep keys met again and records below no root: the records of a section
// come as its objects, then its relations, each in document order; the roots
// are read as they stand, of the records below them the last of a key is
// kept at its place, and a record no root reaches is read but nothing checks
// its children.
TEST_F(KdnDocFileTest, RepKeysMetAgainAndRecordsBelowNoRootAreRead) {
  struct Case {
    const char* what;
    std::string member;
    std::string roots, others;  // "key:display" of each record, in order
  };
  // In the case of the ended loop, B-2 names C-3, and the first C-3 names B-2 again. The second
  // C-3 has no children and replaces it, so no loop remains, and the result lists the object C-3
  // before the relation B-2. The last case expects no other records: a record with a relation name
  // but no direction, reached by no root, is dropped without refusing the document.
  const std::vector<Case> cases{
      {"a root's key below the roots", Doc1(Rep("o", "A-1", "", "root"), Rep("r", "A-1", "", "other")), "A-1:root",
       "A-1:other"},
      {"two roots of one key", Doc1(Rep("o", "A-1", "B-2", "first") + Rep("o", "A-1", "C-3", "second"),
                                    Rep("r", "B-2", "") + Rep("r", "C-3", "")),
       "A-1:first A-1:second", "B-2: C-3:"},
      {"the later of two records of one key", Doc1(Rep("o", "A-1", "B-2"), Rep("r", "B-2", "C-3", "earlier") +
                                                                               Rep("o", "C-3", "") +
                                                                               Rep("r", "B-2", "", "later")),
       "A-1:", "C-3: B-2:later"},
      {"an earlier record naming nothing", Doc1(Rep("o", "A-1", "B-2"), Rep("r", "B-2", "Z-9", "earlier") +
                                                                            Rep("r", "B-2", "C-3", "later") +
                                                                            Rep("o", "C-3", "")),
       "A-1:", "C-3: B-2:later"},
      {"a later record ending a loop",
       Doc1(Rep("o", "A-1", "B-2"), Rep("r", "B-2", "C-3") + Rep("o", "C-3", "B-2", "loop") + Rep("o", "C-3", "", "end")),
       "A-1:", "C-3:end B-2:"},
      {"a cycle below no root", Doc1(Rep("o", "A-1", ""), Rep("r", "B-2", "C-3") + Rep("o", "C-3", "B-2")), "A-1:",
       "C-3: B-2:"},
      {"a record below no root naming nothing", Doc1(Rep("o", "A-1", ""), Rep("r", "B-2", "Z-9", "stray")), "A-1:",
       "B-2:stray"},
      // A record that could not be rebuilt matters only where it would be.
      {"an earlier record without PDM key",
       Doc1(Rep("o", "A-1", "B-2"), "<r><a name=\"RepKey\">B-2</a></r>" + Rep("r", "B-2", "", "later")), "A-1:",
       "B-2:later"},
      {"a record below no root with a name but no direction",
       Doc1(Rep("o", "A-1", ""), "<r><a name=\"RepKey\">B-2</a><a name=\"PdmKey\">B</a>"
                                 "<a name=\"RelationNames\">R</a></r>"),
       "A-1:", ""},
  };
  // A record without a display string still gets its colon, so "B-2:" in the table means an empty
  // one.
  auto Keys = [](const std::vector<KDNKdnDocRepRecord>& iRecords) {
    std::string text;
    for (const KDNKdnDocRepRecord& r : iRecords)
      text += (text.empty() ? "" : " ") + kdn_test::Narrow(r.usRepKey) + ":" + kdn_test::Narrow(r.usDisplayString);
    return text;
  };
  for (const Case& c : cases) {
    WriteFile(Doc(), StoredZip({{"a.tmp", c.member}}));
    KDNKdnDocContent content;
    const HRESULT hr = Read(Doc(), content);
    EXPECT_EQ(hr, S_OK) << c.what << ": " << kdn_test::ErrorTextOf(hr);
    EXPECT_EQ(content.eState, KDNKdnDocContent::Read) << c.what;
    EXPECT_EQ(Keys(content.RootRecords), c.roots) << c.what;
    EXPECT_EQ(Keys(content.OtherRecords), c.others) << c.what;
    // Rep() writes the key as the first child, so child 0 identifies the element. Sorting by kind
    // and dropping earlier records of a key must move the element along with its record; else it
    // would name another key here.
    for (const KDNKdnDocRepRecord& r : content.OtherRecords)
      EXPECT_EQ(kdn_test::TextOf(kdn_test::ChildElements(r.spElement)[0]), kdn_test::Narrow(r.usRepKey))
          << c.what << ": each record keeps its own element";
  }
}

TEST_F(KdnDocFileTest, HostileDocumentsAreRefusedAndChangeNothing) {
  const std::string good = DocumentText(RootRecords(), OtherRecords());
  // The well-formed archive from which several cases are derived. It opens at the end of this
  // test, which shows that the hand-made zip format itself is not what gets refused.
  const std::string goodZip = StoredZip({{"Window1.KDNDoc.tmp", good}});
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t limit = KDNKdnDocFile::DefaultMaxMemberBytes;
  };
  // Each case carries one defect. Truncating to half removes the central directory and the end
  // record, which stand last. The cases with two records of one key are counterparts of the test
  // above: there the later record makes the document valid, here it breaks it.
  const std::vector<Case> cases{
      // the archive
      {"truncated archive", goodZip.substr(0, goodZip.size() / 2)},
      {"no archive", "this is no zip archive at all"},
      {"a second member", StoredZip({{"Window1.KDNDoc.tmp", good}, {"evil.sh", "rm -rf ~"}})},
      {"no member", StoredZip({})},
      {"a member leading out", StoredZip({{"../../escaped.txt", good}})},
      {"an absolute member", StoredZip({{"/tmp/kdn-absolute.txt", good}})},
      {"a link member", StoredZip({{"Window1.KDNDoc.tmp", "/etc/passwd", S_IFLNK | 0777}})},
      {"a bookkeeping member", StoredZip({{"KDNDownloadedFiles.xml", good}})},
      {"a member over the limit", goodZip, 100},
      // the member
      {"no XML", StoredZip({{"a.tmp", "<kdnDoc><rootRepNodes>"}})},
      {"two pdmNodes", StoredZip({{"a.tmp", Doc1("", "", "<pdmNodes/><pdmNodes/>")}})},
      {"no otherRepNodes", StoredZip({{"a.tmp", "<kdnDoc><rootRepNodes/><pdmNodes/></kdnDoc>"}})},
      {"rootRepNodes below pdmNodes",
       StoredZip({{"a.tmp", "<kdnDoc><otherRepNodes/><pdmNodes><rootRepNodes/></pdmNodes></kdnDoc>"}})},
      {"a foreign element among the rep nodes", StoredZip({{"a.tmp", Doc1("<x/>", "")}})},
      {"a rep node without key", StoredZip({{"a.tmp", Doc1("<o><a name=\"PdmKey\">A</a></o>", "")}})},
      {"a child key that names nothing", StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "B-2"), "")}})},
      {"a child key split at \"|\"", StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "B|C-2"), Rep("r", "B|C-2", ""))}})},
      {"a cycle through the root's child",
       StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "B-2"), Rep("r", "B-2", "C-3") + Rep("o", "C-3", "B-2"))}})},
      {"a later record of a key closing a loop",
       StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "B-2"),
                                 Rep("r", "B-2", "C-3") + Rep("o", "C-3", "") + Rep("o", "C-3", "B-2"))}})},
      {"a later record of a key naming nothing",
       StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "B-2"), Rep("r", "B-2", "") + Rep("r", "B-2", "Z-9"))}})},
      {"a root as a child", StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "A-1"), "")}})},
      {"a child without PDM key", StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "B-2"), "<r><a name=\"RepKey\">B-2</a></r>")}})},
      {"a later record of a key without PDM key",
       StoredZip({{"a.tmp", Doc1(Rep("o", "A-1", "B-2"), Rep("r", "B-2", "") + "<r><a name=\"RepKey\">B-2</a></r>")}})},
      {"names and directions of different counts",
       StoredZip({{"a.tmp", Doc1("<o><a name=\"RepKey\">A-1</a><a name=\"PdmKey\">A</a>"
                                 "<a name=\"RelationNames\">R|S</a><a name=\"RelationDirections\">UNDEFINED</a></o>",
                                 "")}})},
      {"an unknown direction",
       StoredZip({{"a.tmp", Doc1("<o><a name=\"RepKey\">A-1</a><a name=\"PdmKey\">A</a>"
                                 "<a name=\"RelationNames\">R</a><a name=\"RelationDirections\">UP</a></o>",
                                 "")}})},
  };
  // A document of that name already unpacked beside it stays as it is too.
  WriteFile(Doc() + ".tmp", "an old member");
  // Lies where "../../escaped.txt" would lead from a private folder directly below "tmp": two
  // levels up is the root, so a file written there would show in the root's snapshot.
  WriteFile(m_Root.Path() + "/victim.txt", "the user's own file");
  const auto rootBefore = Snapshot(m_Root.Path());
  for (const Case& c : cases) {
    WriteFile(Doc(), c.bytes);
    // Taken after the case's bytes are in place, so the only differences it can show are those
    // made by the read.
    auto before = Snapshot(m_Root.Path());
    KDNKdnDocContent content;
    // Set to Read beforehand, so that the check for Empty proves the refused read reset it.
    content.eState = KDNKdnDocContent::Read;
    const HRESULT hr = Read(Doc(), content, c.limit);
    EXPECT_TRUE(FAILED(hr)) << c.what;
    EXPECT_EQ(ErrorKey(hr), kRefused) << c.what;
    EXPECT_EQ(content.eState, KDNKdnDocContent::Empty) << c.what;
    EXPECT_TRUE(content.RootRecords.empty() && content.OtherRecords.empty()) << c.what;
    EXPECT_EQ(Snapshot(m_Root.Path()), before) << c.what;
    EXPECT_TRUE(Snapshot(m_Tmp).empty()) << c.what;
  }
  // This path lies outside the test's root, where no snapshot would see it.
  EXPECT_NE(access("/tmp/kdn-absolute.txt", F_OK), 0);
  EXPECT_EQ(ReadFile(Doc() + ".tmp"), "an old member");
  auto rootAfter = Snapshot(m_Root.Path());
  // The document itself differs from case to case and is taken out of both maps; everything else
  // must be as it was before the first case.
  rootAfter.erase("docs/Window1.KDNDoc");
  auto expected = rootBefore;
  expected.erase("docs/Window1.KDNDoc");
  EXPECT_EQ(rootAfter, expected);

  // The same member within the limit opens.
  WriteFile(Doc(), goodZip);
  KDNKdnDocContent content;
  // The same bytes were refused with a limit of 100, so the limit alone made the difference.
  EXPECT_EQ(Read(Doc(), content), S_OK);
  EXPECT_EQ(content.RootRecords.size(), 2u);
}

// The private folders that killed saves (beside the document) and killed
// opens (in the folder for temporary files) left go at the next save or
// open; a save running in another process keeps its folder, also when
// nothing has changed in it for a while.
TEST_F(KdnDocFileTest, SaveAndOpenSweepTheFoldersOfKilledOnes) {
  using namespace kdn_private_folder_test;
  // Well past the age at which a folder counts as stale, so age is no reason to spare any of the
  // three.
  const long Old = 2 * KDNPrivateFolder::StaleSeconds;
  LiveOperation LiveSave(m_Folder, ".KDNDocSave.");
  const std::string KilledSave = KilledOperationFolder(m_Folder, ".KDNDocSave.");
  const std::string KilledOpen = KilledOperationFolder(m_Tmp, "KDNDocOpen.");
  for (const std::string& Folder : {KilledSave, KilledOpen, LiveSave.Path()}) {
    ASSERT_TRUE(Exists(Folder + "/.rvq_unzip.1.1.tmp")) << Folder;
    // The running save's folder is aged like the others. If it survives, that is because its
    // operation is still alive, not because it looks recent.
    ASSERT_TRUE(Age(Folder, Old)) << Folder;
  }
  ASSERT_EQ(Write(Doc(), DocumentText(RootRecords(), OtherRecords()), false), S_OK);
  EXPECT_FALSE(Exists(KilledSave));
  EXPECT_TRUE(Exists(LiveSave.Path() + "/.rvq_unzip.1.1.tmp"));
  // A save sweeps beside the document only; the leftover of a killed open stays until a document
  // is opened.
  EXPECT_TRUE(Exists(KilledOpen));
  KDNKdnDocContent Content;
  ASSERT_EQ(Read(Doc(), Content), S_OK);
  EXPECT_EQ(Content.eState, KDNKdnDocContent::Read);
  // The read sweeps the folder for temporary files, and the running save beside the document is
  // still left alone.
  EXPECT_FALSE(Exists(KilledOpen));
  EXPECT_TRUE(Exists(LiveSave.Path()));
  LiveSave.Stop();
  // Aged again after the stop, so that the next save finds a folder both old and without a living
  // owner, and removes it.
  ASSERT_TRUE(Age(LiveSave.Path(), Old));
  ASSERT_EQ(Write(Doc(), DocumentText(RootRecords(), OtherRecords()), true), S_OK);
  EXPECT_FALSE(Exists(LiveSave.Path()));
  // Just the document is left: the last save also removed its own private folder.
  EXPECT_EQ(Snapshot(m_Folder).size(), 1u);
}

}  // namespace
