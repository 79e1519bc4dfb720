// XML texts and DOM nodes written into files of any folder or of the
// exchange folder, and elements into strings: the bytes of the files (which
// the external programs read), their replacement and their failures.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "CATIDOMDocument.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::Narrow;

namespace {

const std::string kXmlWrDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The permission bits of the file.
unsigned XmlWrMode(const std::string& iPath) {
  struct stat Status;
  if (::stat(iPath.c_str(), &Status) != 0) return 0;
  return Status.st_mode & 07777u;
}

TEST(XmlDomWriters, AnXmlTextFileHasOneDeclarationTheTextAndTwoLineFeeds) {
  const kdn_test::TempFolder Folder("kdn-xml-writers");
  const std::string path = (Folder / "KdnRequest.xml").string();
  struct Row {
    const char* pcText;
    std::string expected;
  };
  const Row rows[] = {
      {"abc", kXmlWrDeclaration + "abc\n\n"},
      // A text with its own declaration gets no second one.
      {"<?xml version=\"1.0\"?><r/>", "<?xml version=\"1.0\"?><r/>\n\n"},
      {"<?xm", kXmlWrDeclaration + "<?xm\n\n"},
      // Non-ASCII characters as UTF-8 bytes, no byte order mark.
      {"<a name=\"M\xC3\xBC" "ller\"/>", kXmlWrDeclaration + "<a name=\"M\xC3\xBC" "ller\"/>\n\n"},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(S_OK, KDNXmlUtil::WriteXmlStringToDirectory(CATUnicodeString(row.pcText), path.c_str())) << row.pcText;
    // Written twice to the same name: only the second content is left.
    EXPECT_EQ(kdn_test::ReadFile(path), row.expected);
  }
  const CATUnicodeString usAbc("abc");
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteXmlStringToDirectory(usAbc, path.c_str()));
  EXPECT_EQ(kdn_test::ReadFile(path).size(), 43u);
  // The request may carry the session: readable by its owner only.
  EXPECT_EQ(XmlWrMode(path), 0600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path()), std::filesystem::directory_iterator()), 1);

  // An empty text or path fails before anything is written.
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::WriteXmlStringToDirectory("", path.c_str())),
            "AssertionFailedERR_1003 usXmlString != \"\"");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::WriteXmlStringToDirectory(usAbc, "")),
            "AssertionFailedERR_1003 usFilePath != \"\"");
  EXPECT_EQ(kdn_test::ReadFile(path).size(), 43u);
  // A folder that does not exist: a failure, no file.
  const std::string missing = (Folder / "no/such/folder/x.xml").string();
  EXPECT_TRUE(FAILED(KDNXmlUtil::WriteXmlStringToDirectory(usAbc, missing.c_str())));
  kdn_test::ForgetError(E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(XmlDomWriters, AnXmlTextFileOfTheExchangeFolderTakesTheLastPartOfTheName) {
  kdn_current_schema_test::CurrentSchema Schema{kdn_current_schema_test::SchemaXml()};
  const std::string dir = Schema.ExMapDir();
  const CATUnicodeString usXml("<request/>");
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteXmlStringToExMapFile(usXml, "KdnRequest.xml"));
  EXPECT_EQ(kdn_test::ReadFile(dir + "/KdnRequest.xml"), kXmlWrDeclaration + "<request/>\n\n");
  // A directory part, Windows or not, is dropped: the file lands in the
  // exchange folder and nowhere else.
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteXmlStringToExMapFile(usXml, "C:\\temp\\KDNQueryRequest.xml"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/KDNQueryRequest.xml"));
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteXmlStringToExMapFile(usXml, "../outside.xml"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/outside.xml"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "outside.xml"));
  // A name that leaves nothing to write to is refused.
  EXPECT_TRUE(FAILED(KDNXmlUtil::WriteXmlStringToExMapFile(usXml, "..")));
  kdn_test::ForgetError(E_FAIL);
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::WriteXmlStringToExMapFile(usXml, "")),
            "AssertionFailedERR_1003 usFileName != \"\"");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::WriteXmlStringToExMapFile("", "x.xml")),
            "AssertionFailedERR_1003 usXmlString != \"\"");
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.xml"));
}

TEST(XmlDomWriters, ANodeFileReadsBackIntoTheSameTree) {
  kdn_current_schema_test::CurrentSchema Schema{kdn_current_schema_test::SchemaXml()};
  const char* pcXml = "<root><attribute name=\"a &amp;amp; b\" recentlyUsedValues=\"x|M\xC3\xBC|@@@\"/>"
                      "<t>&lt;&amp;lt;<![CDATA[<c>]]></t></root>";
  const CATIDOMDocument_var spDocument = kdn_test::ParseDocument(pcXml);
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteDomNodeToExMap(spDocument, "KDNUsedAttrVals.xml"));
  const std::string path = Schema.ExMapDir() + "/KDNUsedAttrVals.xml";
  EXPECT_EQ(XmlWrMode(path), 0600u);
  CATIDOMDocument_var spRead;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDomDocument(path.c_str(), &spRead));
  EXPECT_EQ(kdn_test::XmlOf(spRead), kdn_test::XmlOf(spDocument));
  EXPECT_NE(kdn_test::ReadFile(path).find("M\xC3\xBC"), std::string::npos);
  // A name with a directory part lands in the exchange folder under its last part.
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteDomNodeToExMap(spDocument, "C:\\temp\\KDNDomCopy.xml"));
  EXPECT_TRUE(std::filesystem::exists(Schema.ExMapDir() + "/KDNDomCopy.xml"));

  // The element alone, as markup without a declaration.
  CATIDOMElement_var spRoot;
  ASSERT_EQ(S_OK, spDocument->GetDocumentElement(spRoot));
  CATUnicodeString usMarkup = "old";
  ASSERT_EQ(S_OK, KDNXmlUtil::WriteElementToString(kdn_test::Descendant(spRoot, "t"), &usMarkup));
  EXPECT_EQ(Narrow(usMarkup), "<t>&lt;&amp;lt;<![CDATA[<c>]]></t>");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::WriteElementToString(spRoot, nullptr)),
            "AssertionFailedERR_1003 pusXmlString != NULL");
}

TEST(XmlDomWriters, AFailedNodeWriteTellsWhetherTheFileExists) {
  const kdn_test::TempFolder Folder("kdn-xml-writers");
  const CATIDOMDocument_var spDocument = kdn_test::ParseDocument("<r/>");
  struct Row {
    std::string path;
    const char* pcKey;
  };
  const Row rows[] = {
      {(Folder / "missing/x.xml").string(), "KDNMessageUtil.FileNotFound_1176"},
      // A file that exists where no file can be written; a folder in the
      // place of the file is no file, the writer's reason is told.
      {"/proc/version", "KDNMessageUtil.NoFileAccess_1055"},
      {(Folder / "a-folder").string(), "KDNMessageUtil.FileNotWritten"},
  };
  std::filesystem::create_directory(Folder / "a-folder");
  for (const Row& row : rows) {
    std::string parameter;
    EXPECT_EQ(kdn_test::ErrorKey(KDNXmlUtil::WriteDomNodeToDirectory(spDocument, row.path.c_str()), &parameter),
              row.pcKey)
        << row.path;
    EXPECT_EQ(parameter, row.path);
  }
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::WriteDomNodeToDirectory(spDocument, "")),
            "AssertionFailedERR_1003 usFilePath != \"\"");
}

}  // namespace
