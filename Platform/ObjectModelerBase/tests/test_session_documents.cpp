// The session and its documents: making, finding, saving, reading back,
// removing and locking documents of the types without product content.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CATDeleteFile.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATGetOfficialVariable.h"
#include "CATIADocument.h"
#include "CATIDocId.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIPersistent.h"
#include "CATIPrtContainer.h"
#include "CATInit.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"

namespace {

// Gives a test its own empty folder and ends the session afterwards, so documents, name numbering
// and files do not carry over to the next test.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/omb_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    Delete_Session("test");
    // A switch such as FailNextSave that a test set but did not use up would otherwise fail a call
    // in a later test.
    CATDocumentServices::ResetTestSwitches();
    // Files() has collected the names before the first removal, so the folder is not changed while
    // it is being read. Folders with content are not descended into: tests that fill one empty it
    // themselves, or the rmdir below would fail.
    for (const std::string& name : Files()) std::remove((m_dir + "/" + name).c_str());
    ::rmdir(m_dir.c_str());
  }
  std::string Path(const char* iName) const { return m_dir + "/" + iName; }
  // Bare names in the order readdir gives them, which is not sorted; a comparison with a fixed
  // list is therefore sound for a single file. A folder that cannot be opened gives an empty list.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(m_dir.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
      ::closedir(d);
    }
    return names;
  }
  // A file that cannot be opened reads as an empty string, so a missing file shows up in a test as
  // missing text.
  static std::string Read(const std::string& iPath) {
    std::ifstream in(iPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Asks for the type through the document's identifier. The identifier comes back with a
  // reference for the caller, hence the Release; a document without one gives an empty string.
  static CATUnicodeString TypeOf(CATDocument* iDocument) {
    CATIDocId* pId = nullptr;
    CATUnicodeString type;
    if (SUCCEEDED(iDocument->GetDocId(&pId)) && pId) {
      pId->GetType(type);
      pId->Release();
    }
    return type;
  }
  std::string m_dir;
};

TEST_F(SessionTest, NoSessionUntilTheFirstDocumentThenSessionOrder) {
  CATSession* pSession = nullptr;
  // Asking for the session does not make one: the pointer stays null and there is no document list
  // either. The first New below creates it.
  EXPECT_EQ(GetPtrSession(pSession), E_FAIL);
  EXPECT_EQ(pSession, nullptr);
  EXPECT_EQ(ListDocuments(), nullptr);

  CATDocument* pFirst = nullptr;
  CATDocument* pSecond = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pFirst), S_OK);
  ASSERT_EQ(CATDocumentServices::New("CATDrawing", pSecond), S_OK);
  ASSERT_EQ(GetPtrSession(pSession), S_OK);
  ASSERT_NE(pSession, nullptr);
  const CATListPtrCATDocument* pDocs = ListDocuments();
  ASSERT_NE(pDocs, nullptr);
  ASSERT_EQ(pDocs->Size(), 2);
  // These lists count from 1, so [1] is the document made first.
  EXPECT_EQ((*pDocs)[1], pFirst);
  EXPECT_EQ((*pDocs)[2], pSecond);
  // A document not yet saved has a storage name all the same: the type's word, a running number
  // and the suffix, with no folder. Both spellings given to New share one count.
  EXPECT_EQ(pFirst->StorageName(), "Drawing1.CATDrawing");
  EXPECT_EQ(pSecond->StorageName(), "Drawing2.CATDrawing");
  EXPECT_EQ(TypeOf(pFirst), "CATDrawing");
  EXPECT_FALSE(pFirst->IsDirty());

  // The session outlives the removal of its last document.
  EXPECT_EQ(CATDocumentServices::Remove(*pFirst, 1), S_OK);
  EXPECT_EQ(CATDocumentServices::Remove(*pSecond, 1), S_OK);
  EXPECT_EQ(GetPtrSession(pSession), S_OK);
  // The list is empty here but no longer null, unlike before the first document.
  EXPECT_EQ(ListDocuments()->Size(), 0);
}

TEST_F(SessionTest, NewAcceptsBothSpellingsAndRefusesUnknownTypes) {
  // The name given to New and the type expected, with the short and the full spelling of a type
  // side by side.
  struct Case {
    const char* name;
    const char* type;
  } cases[] = {{"Drawing", "CATDrawing"}, {"CATDrawing", "CATDrawing"}, {"Process", "CATProcess"},
               {"CATProcess", "CATProcess"}, {"Catalog", "catalog"},     {"catalog", "catalog"}};
  for (const Case& c : cases) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(CATDocumentServices::New(c.name, pDocument), S_OK) << c.name;
    EXPECT_EQ(TypeOf(pDocument), c.type) << c.name;
  }
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(CATDocumentServices::New("Spreadsheet", pDocument), E_FAIL);
  EXPECT_EQ(pDocument, nullptr);
  // The switch is used up by one call, so the New after the failed one succeeds without a reset.
  CATDocumentServices::FailNextNew();
  EXPECT_EQ(CATDocumentServices::New("Drawing", pDocument), E_FAIL);
  EXPECT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK) << "only the next call fails";
}

TEST_F(SessionTest, SaveAsAndReopenKeepPropertiesAndLinks) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  // Tab and line end separate the fields and records of the file, and "%" starts an escape. The
  // values hold all three, so they come back whole only if writing escapes them and reading undoes
  // it.
  pDocument->SetProperty("Sheet", "A3\tlandscape");
  pDocument->SetProperty("Note", "50% done\nsecond line");
  pDocument->AddLink("Downstream", "Bracket.CATPart");
  pDocument->AddLink("Downstream", "/elsewhere/Arm.CATProduct");
  // Sets the modified state so that the check after the save shows the save clearing it.
  pDocument->SetDirty(TRUE);
  const std::string path = Path("Bracket.CATDrawing");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, path.c_str()), S_OK);
  EXPECT_EQ(pDocument->StorageName(), path.c_str());
  EXPECT_EQ(pDocument->DisplayName(), "Bracket.CATDrawing");
  EXPECT_FALSE(pDocument->IsDirty());
  CATDocument* pFound = nullptr;
  EXPECT_EQ(CATDocumentServices::GetDocumentInSession(path.c_str(), pFound), S_OK);
  EXPECT_EQ(pFound, pDocument);
  EXPECT_EQ(CATDocumentServices::GetDocumentInSession("Drawing1.CATDrawing", pFound), E_FAIL)
      << "the old name is gone from the index";
  EXPECT_EQ(Files(), std::vector<std::string>{"Bracket.CATDrawing"}) << "no temporary file is left";

  // Takes the document out of the session so that the Open below reads the file; otherwise it
  // would hand back the same object and prove nothing about the file.
  ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  CATDocument* pRead = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(path.c_str(), pRead), S_OK);
  EXPECT_EQ(TypeOf(pRead), "CATDrawing");
  CATUnicodeString value;
  ASSERT_EQ(pRead->GetProperty("Sheet", value), S_OK);
  EXPECT_EQ(value, "A3\tlandscape");
  ASSERT_EQ(pRead->GetProperty("Note", value), S_OK);
  EXPECT_EQ(value, "50% done\nsecond line");
  CATListValCATUnicodeString kinds, paths;
  pRead->ListLinks(kinds, paths);
  ASSERT_EQ(paths.Size(), 2);
  EXPECT_EQ(paths[1], "Bracket.CATPart");
  EXPECT_EQ(paths[2], "/elsewhere/Arm.CATProduct");
  EXPECT_FALSE(pRead->IsDirty());

  // Opening the same path again gives the session's document.
  CATDocument* pAgain = nullptr;
  ASSERT_EQ(CATDocumentServices::OpenDocument(path.c_str(), pAgain, FALSE), S_OK);
  EXPECT_EQ(pAgain, pRead);
  EXPECT_EQ(ListDocuments()->Size(), 1);
}

// A document renamed by a save under another path takes the links of the
// session's other documents with it: a bare name in its folder stays bare,
// any other is written in full; links to other files, and the pointing
// documents' modified state, stay as they were.
TEST_F(SessionTest, LinksOfOtherDocumentsFollowARename) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  ASSERT_EQ(CATDocumentServices::SaveAs(*pPart, Path("Saddle.CATPart").c_str()), S_OK);
  CATDocument* pNear = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pNear), S_OK);
  // A bare name stands for a file in the folder of the document that holds the link.
  // Near.CATDrawing is saved beside Saddle.CATPart, so this link means the part of the session.
  pNear->AddLink("Reference", "Saddle.CATPart");
  pNear->AddLink("Reference", "Seat2.CATPart");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pNear, Path("Near.CATDrawing").c_str()), S_OK);
  CATDocument* pFar = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pFar), S_OK);
  // This drawing is not saved and so has no folder. Its full path names the session's part, while
  // the bare name beside it matches no document by folder and has to stay as written.
  pFar->AddLink("Reference", Path("Saddle.CATPart").c_str());
  pFar->AddLink("Reference", "Saddle.CATPart");  // another folder's saddle: none of the session

  // The rename: Saddle.CATPart becomes Seat.CATPart in the same folder while two open drawings
  // point at it.
  ASSERT_EQ(CATDocumentServices::SaveAs(*pPart, Path("Seat.CATPart").c_str()), S_OK);
  CATListValCATUnicodeString kinds, paths;
  pNear->ListLinks(kinds, paths);
  ASSERT_EQ(paths.Size(), 2);
  EXPECT_EQ(paths[1], "Seat.CATPart");
  // "Seat2.CATPart" guards against a match on part of a name: it begins like the new name but is
  // another file.
  EXPECT_EQ(paths[2], "Seat2.CATPart");
  // The link was rewritten in memory, yet the drawing does not count as modified by it; its file
  // gets the new name with the next save.
  EXPECT_FALSE(pNear->IsDirty());
  pFar->ListLinks(kinds, paths);
  ASSERT_EQ(paths.Size(), 2);
  EXPECT_EQ(paths[1], Path("Seat.CATPart").c_str());
  EXPECT_EQ(paths[2], "Saddle.CATPart");
  // Written again, the file names the new path.
  ASSERT_EQ(CATDocumentServices::Save(*pNear), S_OK);
  EXPECT_NE(Read(Path("Near.CATDrawing")).find("link\tReference\tSeat.CATPart\n"), std::string::npos)
      << Read(Path("Near.CATDrawing"));
}

// A document saved into another folder links to the files it linked to: a
// link to a file of its new folder is written bare (so that the two files
// can move together), a bare link to a file of its old folder in full.
TEST_F(SessionTest, ADocumentSavedIntoAnotherFolderLinksToTheSameFiles) {
  const std::string Other = Path("other");
  ASSERT_EQ(::mkdir(Other.c_str(), 0700), 0);
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  ASSERT_EQ(CATDocumentServices::SaveAs(*pPart, Path("Saddle.CATPart").c_str()), S_OK);
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDrawing), S_OK);
  pDrawing->AddLink("Reference", "Saddle.CATPart");
  pDrawing->AddLink("Reference", "Frame.CATPart");  // a file of the folder the session does not hold
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDrawing, Path("Near.CATDrawing").c_str()), S_OK);

  // The part moves first. The drawing, still in the old folder, then has to name it by its full
  // path, and its own save into the same folder makes that link bare again, as "Seat.CATPart".
  ASSERT_EQ(CATDocumentServices::SaveAs(*pPart, (Other + "/Seat.CATPart").c_str()), S_OK);
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDrawing, (Other + "/Near.CATDrawing").c_str()), S_OK);
  const std::string Written = Read(Other + "/Near.CATDrawing");
  // The line ends on both sides make this a match on the whole record, so a full path that merely
  // ends in "Seat.CATPart" would not pass.
  EXPECT_NE(Written.find("\nlink\tReference\tSeat.CATPart\n"), std::string::npos) << Written;
  // The bare "Frame.CATPart" would mean a file of the new folder after the move, so it is written
  // with the old folder in front. No document of that name is open; the path alone decides.
  EXPECT_NE(Written.find("\nlink\tReference\t" + Path("Frame.CATPart") + "\n"), std::string::npos) << Written;
  CATListValCATUnicodeString kinds, paths;
  pDrawing->ListLinks(kinds, paths);
  ASSERT_EQ(paths.Size(), 2);
  EXPECT_EQ(paths[1], "Seat.CATPart");
  EXPECT_EQ(paths[2], Path("Frame.CATPart").c_str());
  // TearDown removes just the entries of the test's own folder, so the files in this one have to
  // go first.
  for (const char* pcName : {"Seat.CATPart", "Near.CATDrawing"}) std::remove((Other + "/" + pcName).c_str());
  ::rmdir(Other.c_str());
}

// Fields as files hold them: "%XX" of two hexadecimal digits is that byte,
// any other "%" stays; fields may be empty; text is UTF-8.
TEST_F(SessionTest, FieldsAreReadWithTheirEscapes) {
  // The layout: a header with mark, version and type, then one record per line with fields parted
  // by tabs, and "end" last. In the Hex line "%2fc" is the byte 2f, a slash, followed by a plain
  // "c", so the value reads "Ab/c%".
  std::ofstream(Path("fields.CATDrawing"))
      << "CATStandInDocument\t1\tCATDrawing\n"
         "prop\tHex\t%41%62%2fc%25\n"
         "prop\tPercent\t100% %G1 %4\n"
         "prop\tEmpty\t\n"
         "prop\tText\tMa\xC3\x9F \xE9\x83\xA8\n"
         "prop\tN%41me\tplain%4\n"
         "prop\tAfter%25\t%2541\n"
         "link\tDownstream\ta%09b.CATPart\n"
         "end";
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("fields.CATDrawing").c_str(), pDocument), S_OK)
      << "the final record needs no line end";
  // "%2541" gives "%41" and not "A": an escape is decoded once and its result is not looked at
  // again. Names are decoded like values, so "N%41me" is found as "NAme".
  const struct {
    const char* name;
    const char* value;
  } expected[] = {{"Hex", "Ab/c%"},     {"Percent", "100% %G1 %4"}, {"Empty", ""},
                  {"Text", "Ma\xC3\x9F \xE9\x83\xA8"}, {"NAme", "plain%4"},  {"After%", "%41"}};
  for (const auto& e : expected) {
    // Starts with a value no record holds, so the property that is empty in the file is told apart
    // from one left unset.
    CATUnicodeString value = "unread";
    ASSERT_EQ(pDocument->GetProperty(e.name, value), S_OK) << e.name;
    EXPECT_EQ(value, CATUnicodeString(e.value)) << e.name;
  }
  CATListValCATUnicodeString kinds, paths;
  pDocument->ListLinks(kinds, paths);
  ASSERT_EQ(paths.Size(), 1);
  EXPECT_EQ(paths[1], "a\tb.CATPart");
}

// A document larger than any one read of the file is read whole.
TEST_F(SessionTest, ALargeDocumentIsReadToItsEnd) {
  std::ostringstream content;
  content << "CATStandInDocument\t1\tCATDrawing\n";
  // The records numbered 1000 to 6000 take 44 bytes apiece, 5001 × 44 = 220044 together, which is
  // above the 200000 checked below.
  const int kCount = 6000;
  for (int i = 1; i <= kCount; ++i) content << "prop\tName" << i << "\tvalue of property number " << i << "\n";
  content << "end\n";
  ASSERT_GT(content.str().size(), 200000u);
  std::ofstream(Path("large.CATDrawing")) << content.str();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("large.CATDrawing").c_str(), pDocument), S_OK);
  // Records 1, 3000 and 6000: the start, the middle and the last one before "end". A reader that
  // stops after its first block would miss the later ones.
  for (int i : {1, kCount / 2, kCount}) {
    CATUnicodeString value;
    ASSERT_EQ(pDocument->GetProperty(("Name" + std::to_string(i)).c_str(), value), S_OK) << i;
    EXPECT_EQ(value, CATUnicodeString(("value of property number " + std::to_string(i)).c_str()));
  }
}

TEST_F(SessionTest, FilesThatAreNoCompleteDocumentAreRefused) {
  // In order: no header at all, a header and a property but no "end" record, a version other than
  // 1, and no bytes. The missing "end" is how a file cut short is recognised.
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"text.CATDrawing", "generated part Bracket\n"},
      {"truncated.CATDrawing", "CATStandInDocument\t1\tCATDrawing\nprop\tA\tB\n"},
      {"version.CATDrawing", "CATStandInDocument\t2\tCATDrawing\nend\n"},
      {"empty.CATDrawing", ""},
  };
  for (const auto& c : cases) {
    std::ofstream(Path(c.name)) << c.content;
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::Open(Path(c.name).c_str(), pDocument), E_FAIL) << c.name;
    EXPECT_EQ(pDocument, nullptr);
  }
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(CATDocumentServices::Open(Path("missing.CATDrawing").c_str(), pDocument), E_FAIL);
  EXPECT_EQ(CATDocumentServices::Open(m_dir.c_str(), pDocument), E_FAIL) << "a folder";
  // The list is still null, not merely empty: a session is not made until a file has proved to be
  // a document.
  EXPECT_EQ(ListDocuments(), nullptr) << "no session came of the failures";
}

// Reading the same file again gives what the file holds now, however it was
// changed in between: written over in place with text of the same length
// (the same size, quite possibly the same time stamp), replaced by a save,
// cut short, taken away, or left as it was.
TEST_F(SessionTest, AFileReadAgainGivesItsBytesOfNow) {
  const std::string path = Path("again.CATDrawing");
  // Truncates and rewrites the same file in place, so the path stays and just the content changes.
  const auto write = [&](const char* iValue) {
    std::ofstream(path, std::ios::trunc) << "CATStandInDocument\t1\tCATDrawing\nprop\tState\t" << iValue << "\nend\n";
  };
  // Opens the file, reads "State" and removes the document, so the next call has to go to the file
  // again. On a failed open it returns early and leaves oValue alone. It returns a value, so it
  // uses EXPECT: the ASSERT macros return without one and would not compile here.
  const auto readState = [&](CATUnicodeString* oValue) -> HRESULT {
    CATDocument* pDocument = nullptr;
    const HRESULT hr = CATDocumentServices::Open(path.c_str(), pDocument);
    if (FAILED(hr)) return hr;
    *oValue = "none";
    pDocument->GetProperty("State", *oValue);
    EXPECT_FALSE(pDocument->IsDirty());
    EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
    return hr;
  };
  CATUnicodeString value;
  write("first");
  ASSERT_EQ(readState(&value), S_OK);
  EXPECT_EQ(value, "first");
  ASSERT_EQ(readState(&value), S_OK);
  EXPECT_EQ(value, "first") << "read again unchanged";
  // "first" and "again" both have five letters, so a reader that trusted the size of the file
  // would give the old value.
  write("again");  // the same length: the file's size does not tell
  ASSERT_EQ(readState(&value), S_OK);
  EXPECT_EQ(value, "again");

  // A document read from the file and saved back with another value.
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(path.c_str(), pDocument), S_OK);
  pDocument->SetProperty("State", "saved");
  ASSERT_EQ(CATDocumentServices::Save(*pDocument), S_OK);
  ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  ASSERT_EQ(readState(&value), S_OK);
  EXPECT_EQ(value, "saved");

  // What one reader changes in the document it got is not what the next one
  // reads from the unchanged file.
  ASSERT_EQ(CATDocumentServices::Open(path.c_str(), pDocument), S_OK);
  // The change is dropped with the document because no save follows. Were the content of a file
  // kept and shared between reads, the change would show up in the next one.
  pDocument->SetProperty("State", "changed in the session");
  ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  ASSERT_EQ(readState(&value), S_OK);
  EXPECT_EQ(value, "saved");

  // The header and the property are intact and "end" alone is missing, so the open must fail
  // rather than give the value it could still read.
  std::ofstream(path, std::ios::trunc) << "CATStandInDocument\t1\tCATDrawing\nprop\tState\tsaved\n";
  EXPECT_EQ(readState(&value), E_FAIL) << "cut short: no document";
  std::remove(path.c_str());
  EXPECT_EQ(readState(&value), E_FAIL) << "taken away";
  write("back");
  ASSERT_EQ(readState(&value), S_OK);
  EXPECT_EQ(value, "back");
}

TEST_F(SessionTest, AFailedSaveLeavesTheOldFileAndTheState) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Process", pDocument), S_OK);
  const std::string path = Path("Line.CATProcess");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, path.c_str()), S_OK);
  // Kept to compare byte for byte after the failed save, which must not have begun to overwrite
  // the file.
  const std::string before = Read(path);
  pDocument->SetProperty("Station", "7");
  pDocument->SetDirty(TRUE);
  CATDocumentServices::FailNextSave();
  EXPECT_EQ(CATDocumentServices::Save(*pDocument), E_FAIL);
  // Still modified, since the change is not on disk. The same save repeated without the switch
  // then writes it and clears the state.
  EXPECT_TRUE(pDocument->IsDirty());
  EXPECT_EQ(Read(path), before);
  EXPECT_EQ(CATDocumentServices::Save(*pDocument), S_OK);
  EXPECT_FALSE(pDocument->IsDirty());
  EXPECT_NE(Read(path).find("Station"), std::string::npos);

  // A document never saved has no file to save to.
  CATDocument* pNew = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Process", pNew), S_OK);
  EXPECT_EQ(CATDocumentServices::Save(*pNew), E_FAIL);
  // Nor may it take another open document's file.
  EXPECT_EQ(CATDocumentServices::SaveAs(*pNew, path.c_str()), E_FAIL);
  // The number goes on to 2 although the first process document has been renamed to
  // Line.CATProcess. The refused SaveAs has left this name in place.
  EXPECT_EQ(pNew->StorageName(), "Process2.CATProcess");
  // A write into a folder that does not exist fails and changes nothing.
  EXPECT_EQ(CATDocumentServices::SaveAs(*pNew, Path("no/such/folder/x.CATProcess").c_str()), E_FAIL);
  EXPECT_EQ(pNew->StorageName(), "Process2.CATProcess");
  // Another format writes a copy; the document keeps its name.
  EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, Path("Line.pdf").c_str(), "pdf"), S_OK);
  EXPECT_EQ(pDocument->StorageName(), path.c_str());
  // rfind from position 0 can match at the start alone, so this checks that the copy begins with a
  // header whose type field is "pdf" instead of CATProcess.
  EXPECT_EQ(Read(Path("Line.pdf")).rfind("CATStandInDocument\t1\tpdf\n", 0), 0u);
}

TEST_F(SessionTest, LookUpsByStorageNameAndFileNameInSessionOrder) {
  ASSERT_EQ(::mkdir(Path("a").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(Path("b").c_str(), 0700), 0);
  CATDocument* pA = nullptr;
  CATDocument* pB = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pA), S_OK);
  ASSERT_EQ(CATDocumentServices::New("Drawing", pB), S_OK);
  // pB is saved first on purpose: session order is the order of making, so pA still comes first
  // when both have the same file name.
  ASSERT_EQ(CATDocumentServices::SaveAs(*pB, Path("b/Same.CATDrawing").c_str()), S_OK);
  ASSERT_EQ(CATDocumentServices::SaveAs(*pA, Path("a/Same.CATDrawing").c_str()), S_OK);
  CATDocument* pFound = nullptr;
  // The exact storage name wins; a file name (or a path in another folder)
  // gives the first document of that file name in session order.
  EXPECT_EQ(CATDocumentServices::GetDocumentInSession(Path("b/Same.CATDrawing").c_str(), pFound), S_OK);
  EXPECT_EQ(pFound, pB);
  EXPECT_EQ(CATDocumentServices::GetDocumentInSession("Same.CATDrawing", pFound), S_OK);
  EXPECT_EQ(pFound, pA);
  EXPECT_EQ(CATDocumentServices::GetDocumentInSession("/elsewhere/Same.CATDrawing", pFound), S_OK);
  EXPECT_EQ(pFound, pA);
  EXPECT_EQ(CATDocumentServices::GetDocumentInSession("same.CATDrawing", pFound), E_FAIL) << "case counts";
  // A failed look-up sets the pointer to null; it held pA from the look-up before.
  EXPECT_EQ(pFound, nullptr);
  ASSERT_EQ(CATDocumentServices::Remove(*pA), S_OK);
  // With pA gone, the same file name now leads to pB, the next one in session order.
  EXPECT_EQ(CATDocumentServices::GetDocumentInSession("Same.CATDrawing", pFound), S_OK);
  EXPECT_EQ(pFound, pB);
  std::remove(Path("a/Same.CATDrawing").c_str());
  std::remove(Path("b/Same.CATDrawing").c_str());
  ::rmdir(Path("a").c_str());
  ::rmdir(Path("b").c_str());
}

TEST_F(SessionTest, LocksCountAndALockedDocumentStays) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  EXPECT_EQ(CATUnLockDocument(*pDocument), E_FAIL) << "not locked";
  EXPECT_EQ(CATLockDocument(*pDocument), S_OK);
  EXPECT_EQ(CATLockDocument(*pDocument), S_OK);
  // Locks are counted, not just set: two locks need two unlocks before the document can be
  // removed.
  EXPECT_EQ(pDocument->GetLockCount(), 2);
  EXPECT_EQ(CATDocumentServices::Remove(*pDocument), E_FAIL);
  EXPECT_EQ(CATUnLockDocument(*pDocument), S_OK);
  EXPECT_EQ(CATUnLockDocument(*pDocument), S_OK);
  // The locks are all released by now, so the failure that follows comes from the switch alone,
  // and the document stays in the list.
  CATDocumentServices::FailNextRemove();
  EXPECT_EQ(CATDocumentServices::Remove(*pDocument), E_FAIL);
  EXPECT_EQ(ListDocuments()->Size(), 1);
  EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  EXPECT_EQ(ListDocuments()->Size(), 0);
}

TEST_F(SessionTest, InterfacesOfADocument) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  CATIDocRoots_var spRoots(pDocument);
  ASSERT_TRUE(!!spRoots) << "every document has roots";
  // The caller owns the list and deletes it. A drawing has no roots, which is an empty list and
  // not a null pointer.
  CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
  ASSERT_NE(pRoots, nullptr);
  EXPECT_EQ(pRoots->Size(), 0);
  delete pRoots;

  CATIPersistent_var spPersistent(pDocument);
  ASSERT_TRUE(!!spPersistent);
  pDocument->SetDirty(TRUE);
  EXPECT_TRUE(spPersistent->Dirty());
  // A save the document services refuse is thrown, as CATIA throws it.
  EXPECT_THROW(spPersistent->Save(), CATError::ThrowSmartPtr) << "never saved: no folder";
  CATDocumentServices::FailNextSave();
  EXPECT_THROW(spPersistent->SaveAs(Path("Refused.CATDrawing").c_str(), FALSE), CATError::ThrowSmartPtr);
  // Neither refused save has cleared the modified state.
  EXPECT_TRUE(spPersistent->Dirty());

  CATIADocument_var spAutomation(pDocument);
  ASSERT_TRUE(!!spAutomation);
  // Starts at 1 so that the 0 checked below must have been written by the call: the document is
  // modified, hence not saved.
  CAT_VARIANT_BOOL saved = 1;
  EXPECT_EQ(spAutomation->get_Saved(saved), S_OK);
  EXPECT_EQ(saved, 0);
  CATBSTR pFullName = nullptr;
  ASSERT_EQ(spAutomation->get_FullName(pFullName), S_OK);
  ASSERT_NE(pFullName, nullptr);
  // Compared as UTF-16 units. The string belongs to the caller, who frees it with delete[].
  EXPECT_EQ(std::u16string(pFullName), pDocument->StorageName().GetUnits()) << "the full name is the storage name";
  delete[] pFullName;

  CATInit_var spInit(pDocument);
  ASSERT_TRUE(!!spInit);
  CATBaseUnknown* pContainer = spInit->GetRootContainer("CATBaseUnknown");
  ASSERT_NE(pContainer, nullptr);
  CATILinkableObject_var spLinkable(pContainer);
  ASSERT_TRUE(!!spLinkable);
  // The root container leads back to its document, so code that holds just a container can find
  // the document.
  EXPECT_EQ(spLinkable->GetDocument(), pDocument);
  EXPECT_EQ(spInit->GetRootContainer("CATIPrtContainer"), nullptr) << "only Part documents";

  pDocument->SetHasDocId(FALSE);
  // A value that is no valid pointer, there to show that a failed GetDocId overwrites it with null
  // instead of leaving it as it was.
  CATIDocId* pId = reinterpret_cast<CATIDocId*>(1);
  EXPECT_EQ(pDocument->GetDocId(&pId), E_FAIL);
  EXPECT_EQ(pId, nullptr);

  CATDocument* pOther = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pOther), S_OK);
  pOther->SetOffersAutomation(FALSE);
  // The switch works on a single document: pDocument answered this interface above, and pOther, of
  // the same type, no longer does.
  EXPECT_FALSE(!!CATIADocument_var(pOther));
}

TEST_F(SessionTest, DeleteFileAndOfficialVariables) {
  std::ofstream(Path("x.txt")) << "x";
  EXPECT_EQ(CATDeleteFile(Path("x.txt").c_str()), CATLibSuccess);
  // The file is already gone, so a second delete is an error and not a silent success.
  EXPECT_EQ(CATDeleteFile(Path("x.txt").c_str()), CATLibError);
  // The folder is empty by now, yet it is refused: the call deletes files and not folders.
  EXPECT_EQ(CATDeleteFile(m_dir.c_str()), CATLibError);
  EXPECT_EQ(CATDeleteFile(""), CATLibError);
  EXPECT_EQ(CATDeleteFile(nullptr), CATLibError);

  ::setenv("CATStartupPath", "/opt/a:/opt/b", 1);
  CATUnicodeString value;
  EXPECT_EQ(CATGetOfficialVariable("CATStartupPath", value), CATLibSuccess);
  EXPECT_EQ(value, "/opt/a:/opt/b");
  ::unsetenv("CATStartupPath");
  EXPECT_EQ(CATGetOfficialVariable("CATStartupPath", value), CATLibError);
  // The old value is cleared when the variable is missing, so the text of an earlier call cannot
  // be taken for an answer.
  EXPECT_EQ(value, "");
}

}  // namespace

// Every change of a document of the session adds to the session's change
// count; reading a document's state does not.
TEST_F(SessionTest, EveryChangeOfADocumentAddsToTheChangeCount) {
  CATDocument* pDocument = nullptr;
  unsigned long ulCount = CATDocument::SessionChangeCount();
  // Compares the count with the one last seen and takes over the new one, so an answer covers just
  // the steps since the call before. It tells that the count moved, not by how much.
  auto Changed = [&ulCount]() {
    const unsigned long ulNow = CATDocument::SessionChangeCount();
    const bool bChanged = ulNow != ulCount;
    ulCount = ulNow;
    return bChanged;
  };
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  EXPECT_TRUE(Changed()) << "made";
  (void)pDocument->IsDirty();
  (void)pDocument->StorageName();
  CATDocument* pFound = nullptr;
  (void)CATDocumentServices::GetDocumentInSession(pDocument->StorageName(), pFound);
  EXPECT_FALSE(Changed()) << "only read";
  pDocument->SetDirty(TRUE);
  EXPECT_TRUE(Changed()) << "modified";
  // The document is already modified here; the count moves all the same, so it follows the calls
  // and not the changes of the state.
  pDocument->SetDirty(TRUE);
  EXPECT_TRUE(Changed()) << "modified again";
  const std::string path = Path("Bracket.CATDrawing");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, path.c_str()), S_OK);
  EXPECT_TRUE(Changed()) << "renamed";
  ASSERT_EQ(CATDocumentServices::Save(*pDocument), S_OK);
  EXPECT_TRUE(Changed()) << "saved";
  // Writing a copy in another format counts too, though the document keeps its name.
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, Path("Bracket.pdf").c_str(), "pdf"), S_OK);
  EXPECT_TRUE(Changed()) << "exported";
  pDocument->SetRootPartNumber("BRACKET");
  EXPECT_TRUE(Changed()) << "root part number";
  ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  EXPECT_TRUE(Changed()) << "closed";
  ASSERT_EQ(CATDocumentServices::Open(path.c_str(), pDocument), S_OK);
  EXPECT_TRUE(Changed()) << "opened";
  // The path is open already, so the session hands back its document and nothing is counted,
  // unlike the open before, which read the file.
  ASSERT_EQ(CATDocumentServices::Open(path.c_str(), pDocument), S_OK);
  EXPECT_FALSE(Changed()) << "already in the session";
}

// The observers are told of each counted change: the document a change
// concerns alone, with the file written, or null for one that may concern
// any document.
std::string g_SessionChanges;
// The observer handed to the document class, a plain function that reaches its log through the
// global string. The document is checked for null first, since a notice may concern no single one.
void NoteSessionChange(CATDocument* iDocument, const CATUnicodeString& iPath) {
  std::string Name = "any";
  if (iDocument) {
    Name = iDocument->DisplayName().ConvertToStdString();
    const std::string Written = iPath.ConvertToStdString();
    // An empty path means that no file was written, so the name stands alone. Otherwise the folder
    // is cut off, because the test's folder has another name in each run.
    if (!Written.empty()) Name += ">" + Written.substr(Written.rfind('/') + 1);
  }
  g_SessionChanges += Name + ";";
}

TEST_F(SessionTest, ObserversAreToldWhichDocumentAChangeConcerns) {
  CATDocument::AddSessionChangeObserver(&NoteSessionChange);
  // Registering the same function twice must not double the notices; the exact comparison after
  // SetDirty below would then read "Plate.CATDrawing;Plate.CATDrawing;".
  CATDocument::AddSessionChangeObserver(&NoteSessionChange);  // told once
  CATDocument* pDocument = nullptr;
  g_SessionChanges.clear();
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  // Searched for and not compared whole, so further notices during the making of a document are
  // allowed.
  EXPECT_NE(g_SessionChanges.find("any;"), std::string::npos) << g_SessionChanges;
  const std::string path = Path("Plate.CATDrawing");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, path.c_str()), S_OK);
  g_SessionChanges.clear();
  pDocument->SetDirty(TRUE);
  EXPECT_EQ("Plate.CATDrawing;", g_SessionChanges);
  g_SessionChanges.clear();
  ASSERT_EQ(CATDocumentServices::Save(*pDocument), S_OK);
  // A save gives two notices in this order: one with the file written, then one for the document
  // without a path.
  EXPECT_EQ("Plate.CATDrawing>Plate.CATDrawing;Plate.CATDrawing;", g_SessionChanges);
  g_SessionChanges.clear();
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, Path("Plate.pdf").c_str(), "pdf"), S_OK);
  EXPECT_NE(g_SessionChanges.find("Plate.CATDrawing>Plate.pdf;"), std::string::npos) << g_SessionChanges;
  g_SessionChanges.clear();
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, Path("Plate2.CATDrawing").c_str()), S_OK);
  // A new name can touch the links of other documents, so the rename is told as concerning any
  // document and not this one alone.
  EXPECT_NE(g_SessionChanges.find("any;"), std::string::npos) << "renamed: " << g_SessionChanges;
  g_SessionChanges.clear();
  ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  // The removed document is not named: an observer gets null and must not count on a pointer it
  // has kept.
  EXPECT_EQ("any;", g_SessionChanges);
}
