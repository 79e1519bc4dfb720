// Files of the exchange folder: only single path components are joined to
// the folder, only regular files are read, and the files written stay for
// their owner only and leave no temporary file behind, not even after a
// write that was killed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "CATFileIO.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNXmlUtil.h"
#include "CATSystemTestSupport.h"

namespace exmap_files_tests {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& iPath) {
  struct stat st;
  return ::lstat(iPath.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0xFFFFu;
}

using cat_test::ReturnsWithoutAWriter;

class ExMapFiles : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    m_OldMask = ::umask(022);
  }
  void TearDown() override {
    ::umask(m_OldMask);
    KDNGlobVarsTest::TearDown();
  }
  static std::vector<std::string> Listing(const fs::path& iFolder) {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(iFolder)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  std::vector<std::string> ExMapListing() const { return Listing(m_ExMap); }
  static std::string RootName(const CATIDOMDocument_var& spDocument) {
    CATIDOMElement_var spRoot;
    if (!spDocument || FAILED(spDocument->GetDocumentElement(spRoot)) || !spRoot) return "(none)";
    CATUnicodeString usName;
    spRoot->GetTagName(usName);
    return usName.ConvertToStdString();
  }

  mode_t m_OldMask = 022;
};

TEST_F(ExMapFiles, OnlySinglePathComponentsAreJoinedToTheFolder) {
  std::ofstream(m_Folder / "outside.xml") << "<outside/>";
  fs::create_directory(m_ExMap / "a");
  std::ofstream(m_ExMap / "a" / "b") << "<nested/>";
  WriteExMapFile("inside.xml", "<inside/>");
  const CATUnicodeString usExMap(m_ExMap.c_str());
  const std::string Names[] = {
      "../outside.xml", "a/b", (m_Folder / "outside.xml").string(), "", ".", "..", "..\\outside.xml", "a/../inside.xml",
  };
  CATIDOMDocument_var spWritten;
  ASSERT_EQ(S_OK, KDNXmlUtil::CreateEmptyDOMDocument("written", &spWritten));
  const std::vector<std::string> Around = Listing(m_Folder);
  for (const std::string& Name : Names) {
    SCOPED_TRACE(Name);
    const CATUnicodeString usName(Name.c_str());
    CATIDOMDocument_var spDocument;
    EXPECT_TRUE(FAILED(KDNXmlUtil::GetDocumentInExchangeMap(usName, &spDocument)));
    EXPECT_TRUE(FAILED(KDNXmlUtil::GetDocumentInExchangeMap(usName, &spDocument, &usExMap)));
    EXPECT_TRUE(FAILED(KDNXmlUtil::GetPersistentDomDocumentFromExMap(usName, &spDocument)));
    EXPECT_TRUE(!spDocument);
    // A node is written under the last part of the name: a name that leaves
    // no entry is refused (the others are written in the folder, below).
    if (Name == "" || Name == "." || Name == "..")
      EXPECT_TRUE(FAILED(KDNXmlUtil::WriteDomNodeToExMap(spWritten, usName)));
  }
  // Nothing was written, inside the folder or outside it.
  EXPECT_EQ((std::vector<std::string>{"a", "inside.xml"}), ExMapListing());
  EXPECT_EQ(Around, Listing(m_Folder));
  std::ifstream Outside(m_Folder / "outside.xml");
  EXPECT_EQ("<outside/>", std::string(std::istreambuf_iterator<char>(Outside), std::istreambuf_iterator<char>()));

  // A name of one entry is read from the folder, by either road.
  CATIDOMDocument_var spDocument;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDocumentInExchangeMap("inside.xml", &spDocument));
  EXPECT_EQ("inside", RootName(spDocument));
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDocumentInExchangeMap("inside.xml", &spDocument, &usExMap));
  EXPECT_EQ("inside", RootName(spDocument));
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPersistentDomDocumentFromExMap("inside.xml", &spDocument));
  EXPECT_EQ("inside", RootName(spDocument));

  // A bookkeeping file not written yet starts as an empty "root" document,
  // only in memory; one that does not parse is refused.
  CATIDOMDocument_var spStarted;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPersistentDomDocumentFromExMap("KDNUsedAttrVals.xml", &spStarted));
  EXPECT_EQ("root", RootName(spStarted));
  CATIDOMElement_var spRoot;
  ASSERT_EQ(S_OK, spStarted->GetDocumentElement(spRoot));
  CATIDOMNode_var spFirstChild;
  spRoot->GetFirstChild(spFirstChild);
  EXPECT_TRUE(!spFirstChild);
  EXPECT_EQ((std::vector<std::string>{"a", "inside.xml"}), ExMapListing());
  WriteExMapFile("broken.xml", "<broken>");
  CATIDOMDocument_var spBroken;
  EXPECT_TRUE(FAILED(KDNXmlUtil::GetPersistentDomDocumentFromExMap("broken.xml", &spBroken)));
  EXPECT_TRUE(!spBroken);
}

TEST_F(ExMapFiles, AFifoInTheFolderIsNotWaitedOn) {
  const fs::path Fifo = ExMapFile("KDNDownloadedFiles.xml");
  ASSERT_EQ(0, ::mkfifo(Fifo.c_str(), 0600));
  HRESULT hrPersistent = E_FAIL, hrDocument = S_OK;
  CATIDOMDocument_var spPersistent;
  EXPECT_TRUE(ReturnsWithoutAWriter(Fifo, [&] {
    hrPersistent = KDNXmlUtil::GetPersistentDomDocumentFromExMap("KDNDownloadedFiles.xml", &spPersistent);
  }));
  EXPECT_TRUE(ReturnsWithoutAWriter(Fifo, [&] {
    CATIDOMDocument_var spDocument;
    hrDocument = KDNXmlUtil::GetDocumentInExchangeMap("KDNDownloadedFiles.xml", &spDocument);
  }));
  // No file of the exchange folder by that name: the record starts anew.
  EXPECT_EQ(S_OK, hrPersistent);
  EXPECT_EQ("root", RootName(spPersistent));
  EXPECT_TRUE(FAILED(hrDocument));
}

TEST_F(ExMapFiles, WrittenFilesStayForTheirOwnerAndLeaveNoTemporaryFile) {
  // Each writer, over a file of mode 0600 and with a temporary file left
  // behind by a write that was killed.
  const char* const Names[] = {"KDNUsedAttrVals.xml", "Other.xml", "KDNSessionContent.kdn"};
  for (const char* Name : Names) {
    WriteExMapFile(Name, fs::path(Name).extension() == ".xml" ? "<root/>" : "old");
    ASSERT_EQ(0, ::chmod(ExMapFile(Name).c_str(), 0600));
    WriteExMapFile(fs::path(CATReplaceFileTemporaryPath(ExMapFile(Name).string())).filename().string(), "<par");
  }
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("Colour", "red"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile("KDNUsedAttrVals.xml"));
  CATIDOMDocument_var spDocument;
  ASSERT_EQ(S_OK, KDNXmlUtil::CreateEmptyDOMDocument("other", &spDocument));
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteDomNodeToExMap(spDocument, "Other.xml"));
  ASSERT_EQ(S_OK, KDNFileUtil::WriteStringToFile("<KDN/>", ExMapFile("KDNSessionContent.kdn").c_str(), 1));

  EXPECT_EQ((std::vector<std::string>{"KDNSessionContent.kdn", "KDNUsedAttrVals.xml", "Other.xml"}), ExMapListing());
  for (const char* Name : Names) EXPECT_EQ(0600u, ModeOf(ExMapFile(Name))) << Name;
  EXPECT_NE(std::string::npos, ReadExMapFile("KDNUsedAttrVals.xml").find("red"));
  EXPECT_NE(std::string::npos, ReadExMapFile("Other.xml").find("<other/>"));
  EXPECT_EQ("<KDN/>\n\n", ReadExMapFile("KDNSessionContent.kdn"));

  // A new file is for its owner only too.
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteDomNodeToExMap(spDocument, "New.xml"));
  EXPECT_EQ(0600u, ModeOf(ExMapFile("New.xml")));
}

}  // namespace exmap_files_tests
