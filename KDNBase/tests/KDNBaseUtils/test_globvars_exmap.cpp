// Process state: downloaded-file records and recently used attribute values,
// written to and read back from a temporary exchange folder; the digest of
// download results.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCftResultMessage.h"
#include "KDNDumpFakes.h"
#include "KDNDumpTestSupport.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kDownloaded = "KDNDownloadedFiles.xml";
const char* const kUsedValues = "KDNUsedAttrVals.xml";

// The attributes of every element of that tag in the file, as
// "a=v;a=v" (in the order asked for), parsed with the XML stand-in.
std::vector<std::string> ParseElements(const std::filesystem::path& iFile, const char* iTag,
                                       const std::vector<const char*>& iAttributes) {
  std::vector<std::string> Result;
  CATIXMLDOMDocumentBuilder_var spBuilder;
  ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spBuilder);
  CATIDOMDocument_var spDocument;
  CATListValCATUnicodeString None;
  if (FAILED(spBuilder->Parse(iFile.string().c_str(), spDocument, None, None))) return {"parse failed"};
  CATIDOMNodeList_var spList;
  spDocument->GetElementsByTagName(iTag, spList);
  unsigned int iLength = 0;
  spList->GetLength(iLength);
  for (unsigned int i = 0; i < iLength; ++i) {
    CATIDOMNode_var spNode;
    spList->Item(i, spNode);
    CATIDOMElement_var spElement(spNode);
    std::string Line;
    for (const char* pName : iAttributes) {
      CATUnicodeString usValue;
      spElement->GetAttribute(pName, usValue);
      Line += std::string(Line.empty() ? "" : ";") + pName + "=" + usValue.ConvertToStdString();
    }
    Result.push_back(Line);
  }
  return Result;
}

class GlobVarsExMap : public KDNGlobVarsTest {
 protected:
  // A downloaded file in the exchange folder with that modification time.
  void Download(const std::string& iName, long long iModificationTime, const std::string& iContent = "x") {
    WriteExMapFile(iName, iContent);
    struct utimbuf Times = {static_cast<time_t>(iModificationTime), static_cast<time_t>(iModificationTime)};
    ASSERT_EQ(0, utime(ExMapFile(iName).c_str(), &Times));
  }
  std::string Record(const char* iName) {
    CATUnicodeString usDate = "stale";
    long long TimeStamp = -1;
    const HRESULT hr = KDNGlobVarsUtil::GetDownloadedFileInformation(iName, &usDate, &TimeStamp);
    if (FAILED(hr)) return "none (date '" + usDate.ConvertToStdString() + "', " + KDNGVErrorOf(hr) + ")";
    return usDate.ConvertToStdString() + "/" + std::to_string(TimeStamp);
  }
  std::vector<std::string> UsedValues(const char* iAttrName) {
    CATListValCATUnicodeString Values;
    Values.Append("stale");
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUsedAttrValueList(iAttrName, &Values));
    return kdn_test::Strings(Values);
  }
};

// ---- downloaded-file records ----

TEST_F(GlobVarsExMap, RecordsAreWrittenAndReadBackInANewProcessState) {
  Download("Bracket.CATPart", 1700000000);
  Download("Maß & <Welle>.CATPart", 1700000100);
  // No file yet: the records start empty.
  EXPECT_EQ(Record("Bracket.CATPart"), "none (date '', )");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("Bracket.CATPart", "2024-01-15T10:30:00"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("Maß & <Welle>.CATPart", "2024-02-01T08:00:00.000"));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile(kDownloaded)));  // recording writes nothing
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kDownloaded));

  // The file as the XML stand-in reads it.
  std::vector<std::string> Elements =
      ParseElements(ExMapFile(kDownloaded), "file", {"name", "lastModificationDate", "lastModDateOnDisk"});
  std::sort(Elements.begin(), Elements.end());
  EXPECT_EQ(Elements, (std::vector<std::string>{
                          "name=Bracket.CATPart;lastModificationDate=2024-01-15T10:30:00;lastModDateOnDisk=1700000000",
                          "name=Maß & <Welle>.CATPart;lastModificationDate=2024-02-01T08:00:00.000;"
                          "lastModDateOnDisk=1700000100"}));
  // Escaped once in the file.
  EXPECT_NE(ReadExMapFile(kDownloaded).find("Maß &amp; &lt;Welle&gt;.CATPart"), std::string::npos);

  // A new process reads them back.
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_EQ(Record("Bracket.CATPart"), "2024-01-15T10:30:00/1700000000");
  EXPECT_EQ(Record("Maß & <Welle>.CATPart"), "2024-02-01T08:00:00.000/1700000100");
  EXPECT_EQ(Record("bracket.CATPart"), "none (date '', )");  // exact keys

  // Writing before any record was made keeps every record of the file.
  KDNGlobVarsUtil::ReleaseProcessState();
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kDownloaded));
  EXPECT_EQ(ParseElements(ExMapFile(kDownloaded), "file", {"name"}).size(), 2u);
}

// The record is written straight from the records: byte for byte what the
// document made of them gives through the XML writer, also for names the
// writer escapes or that take the way through the document (a character
// outside the basic plane, a date with a line break); a new process reads
// them back.
TEST_F(GlobVarsExMap, TheRecordIsWrittenAsTheDocumentOfItsRecords) {
  const std::vector<std::string> Names = {"Plain.CATPart", "Maß & <Welle> \"1\" 'a'.CATPart", "Ω≈ç 部品.CATProduct",
                                          "Line.CATPart", "\xF0\x9F\x94\xA9 bolt.CATPart"};
  auto DateOf = [](size_t i) { return "2024-01-15T10:30:0" + std::to_string(i) + (i == 3 ? "\n" : ""); };
  for (size_t iCount = 0; iCount <= Names.size(); ++iCount) {
    SCOPED_TRACE(iCount);
    KDNGlobVarsUtil::ReleaseProcessState();
    std::filesystem::remove(ExMapFile(kDownloaded));
    for (size_t i = 0; i < iCount; ++i) {
      Download(Names[i], 1700000000 + static_cast<long long>(i));
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation(
                          CATUnicodeString(Names[i].c_str()),
                          CATUnicodeString(DateOf(i).c_str())));
    }
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kDownloaded));
    const std::string Written = ReadExMapFile(kDownloaded);

    // The document of the records in the file's order, written by the writer.
    CATIDOMDocument_var spDocument;
    ASSERT_EQ(S_OK, KDNXmlUtil::CreateEmptyDOMDocument("root", &spDocument));
    CATIDOMElement_var spRoot;
    ASSERT_EQ(S_OK, spDocument->GetDocumentElement(spRoot));
    for (const std::string& Line : ParseElements(ExMapFile(kDownloaded), "file", {"name"})) {
      const std::string Name = Line.substr(5);
      const size_t i = std::find(Names.begin(), Names.end(), Name) - Names.begin();
      ASSERT_LT(i, iCount) << Name;
      CATIDOMElement_var spFile;
      ASSERT_EQ(S_OK, spDocument->CreateElement("file", spFile));
      spFile->SetAttribute("name", CATUnicodeString(Name.c_str()));
      spFile->SetAttribute("lastModificationDate", CATUnicodeString(DateOf(i).c_str()));
      spFile->SetAttribute("lastModDateOnDisk", CATUnicodeString(std::to_string(1700000000 + i).c_str()));
      CATIDOMNode_var spAppended;
      ASSERT_EQ(S_OK, spRoot->AppendChild(spFile, spAppended));
    }
    ASSERT_EQ(S_OK, KDNXmlUtil::WriteDomNodeToExMap(spDocument, "Through.xml"));
    EXPECT_EQ(Written, ReadExMapFile("Through.xml"));
    std::filesystem::remove(ExMapFile("Through.xml"));
    // A new process reads every record back.
    KDNGlobVarsUtil::ReleaseProcessState();
    for (size_t i = 0; i < iCount; ++i)
      EXPECT_EQ(Record(Names[i].c_str()), DateOf(i) + "/" + std::to_string(1700000000 + i));
    for (size_t i = 0; i < iCount; ++i) std::filesystem::remove(ExMapFile(Names[i]));
  }
}

TEST_F(GlobVarsExMap, UpdatingARecordKeepsWhatIsNotGiven) {
  // Each write of the file says the records as they are then, the updated
  // one and those beside it.
  auto Written = [&]() {
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kDownloaded));
    std::vector<std::string> Elements =
        ParseElements(ExMapFile(kDownloaded), "file", {"name", "lastModificationDate", "lastModDateOnDisk"});
    std::sort(Elements.begin(), Elements.end());
    return Elements;
  };
  Download("Hub.CATPart", 1500000000);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("Hub.CATPart", "2017-07-14T02:40:00"));
  Download("Shaft.CATPart", 1600000000);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("Shaft.CATPart", "2020-09-13T12:26:40"));
  EXPECT_EQ(Written(), (std::vector<std::string>{
                           "name=Hub.CATPart;lastModificationDate=2017-07-14T02:40:00;lastModDateOnDisk=1500000000",
                           "name=Shaft.CATPart;lastModificationDate=2020-09-13T12:26:40;lastModDateOnDisk=1600000000"}));
  Download("Shaft.CATPart", 1600000500);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("Shaft.CATPart", ""));
  EXPECT_EQ(Record("Shaft.CATPart"), "2020-09-13T12:26:40/1600000500");
  EXPECT_EQ(Written(), (std::vector<std::string>{
                           "name=Hub.CATPart;lastModificationDate=2017-07-14T02:40:00;lastModDateOnDisk=1500000000",
                           "name=Shaft.CATPart;lastModificationDate=2020-09-13T12:26:40;lastModDateOnDisk=1600000500"}));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("Shaft.CATPart", "2021-01-01T00:00:00 & <later>"));
  EXPECT_EQ(Written(),
            (std::vector<std::string>{
                "name=Hub.CATPart;lastModificationDate=2017-07-14T02:40:00;lastModDateOnDisk=1500000000",
                "name=Shaft.CATPart;lastModificationDate=2021-01-01T00:00:00 & <later>;lastModDateOnDisk=1600000500"}));

  // A file that is not in the exchange folder is not recorded.
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::SetDownloadedFileInformation("Missing.CATPart", "2020-01-01T00:00:00")));
  EXPECT_EQ(Record("Missing.CATPart"), "none (date '', )");
  // Names that are not one folder entry are refused.
  WriteExMapFile("Ok.CATPart", "x");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::SetDownloadedFileInformation("..", "d")),
            "AssertionFailedERR_1003 CATIsSinglePathComponent(\"..\")");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::SetDownloadedFileInformation("", "d")),
            "AssertionFailedERR_1003 !usFileName.IsNull()");
  CATUnicodeString usDate;
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetDownloadedFileInformation("Shaft.CATPart", nullptr)),
            "AssertionFailedERR_1003 pusLastModificationDate != NULL");
}

TEST_F(GlobVarsExMap, AFileStampedAndRecordedByItsPathIsRecordedAsByItsName) {
  Download("ByName.CATPart", 1500000000);
  Download("ByPath.CATPart", 1500000000);
  ASSERT_EQ(S_OK, KDNFileUtil::SetTimestampOnFile("ByName.CATPart", "2020-09-13T12:26:40"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("ByName.CATPart", "2020-09-13T12:26:40"));
  CATUnicodeString usPath = "stale", usExpected;
  ASSERT_EQ(S_OK, KDNFileUtil::SetTimestampOnFile("ByPath.CATPart", "2020-09-13T12:26:40", &usPath));
  ASSERT_EQ(S_OK, KDNFileUtil::CreateExMapFilePath("ByPath.CATPart", &usExpected));
  EXPECT_EQ(usPath.ConvertToStdString(), usExpected.ConvertToStdString());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("ByPath.CATPart", "2020-09-13T12:26:40", usPath));
  const std::string Expected = Record("ByName.CATPart");
  EXPECT_EQ(Expected.substr(0, 20), "2020-09-13T12:26:40/");
  EXPECT_EQ(Record("ByPath.CATPart"), Expected);
  // A name that is no folder entry hands out no path; a missing file is
  // recorded by neither road.
  usPath = "stale";
  EXPECT_EQ(KDNGVErrorOf(KDNFileUtil::SetTimestampOnFile("..", "2020-09-13T12:26:40", &usPath)),
            "AssertionFailedERR_1003 CATIsSinglePathComponent(\"..\")");
  EXPECT_EQ(usPath.ConvertToStdString(), "");
  ASSERT_EQ(S_OK, KDNFileUtil::CreateExMapFilePath("Gone.CATPart", &usPath));
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::SetDownloadedFileInformation("Gone.CATPart", "d", usPath)));
  EXPECT_EQ(Record("Gone.CATPart"), "none (date '', )");
}

TEST_F(GlobVarsExMap, FilesFromEarlierVersionsAndOddValuesAreReadSafely) {
  // The later of two equal names counts; a time stamp that is no number is 0.
  WriteExMapFile(kDownloaded,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>"
                 "<file name=\"A.CATPart\" lastModificationDate=\"d1\" lastModDateOnDisk=\"11\"/>"
                 "<file name=\"A.CATPart\" lastModificationDate=\"d2\" lastModDateOnDisk=\"22\"/>"
                 "<file name=\"B.CATPart\" lastModificationDate=\"d3\" lastModDateOnDisk=\"yesterday\"/>"
                 "</root>\n");
  EXPECT_EQ(Record("A.CATPart"), "d2/22");
  EXPECT_EQ(Record("B.CATPart"), "d3/0");

  // Each entry is read on its own: one without a time stamp on disk (an
  // earlier version's) keeps the others, and every record is written again.
  KDNGlobVarsUtil::ReleaseProcessState();
  WriteExMapFile(kDownloaded,
                 "<root><file name=\"Old.CATPart\" lastModificationDate=\"d\"/>"
                 "<file name=\"Old2.CATPart\" lastModificationDate=\"d\" lastModDateOnDisk=\"5\"/></root>");
  EXPECT_EQ(Record("Old2.CATPart"), "d/5");
  Download("New.CATPart", 1234);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("New.CATPart", "n"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kDownloaded));
  EXPECT_EQ(ParseElements(ExMapFile(kDownloaded), "file", {"name", "lastModDateOnDisk"}),
            (std::vector<std::string>{"name=Old.CATPart;lastModDateOnDisk=0", "name=Old2.CATPart;lastModDateOnDisk=5",
                                      "name=New.CATPart;lastModDateOnDisk=1234"}));

  // A damaged file fails the reading; the next access tries again.
  KDNGlobVarsUtil::ReleaseProcessState();
  WriteExMapFile(kDownloaded, "<root><file");
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::SetDownloadedFileInformation("New.CATPart", "n")));
  WriteExMapFile(kDownloaded, "<root/>");
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("New.CATPart", "n"));
}

TEST_F(GlobVarsExMap, WritingKeepsTheOldFileWhenTheFolderCannotBeWritten) {
  Download("A.CATPart", 100);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("A.CATPart", "d"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kDownloaded));
  const std::string Before = ReadExMapFile(kDownloaded);
  Download("B.CATPart", 200);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("B.CATPart", "d"));
  // In the place of the file of the used values stands a folder: the write
  // fails, is reported, and the folder is left as it was.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("Material", "S235"));
  std::filesystem::create_directory(ExMapFile(kUsedValues));
  WriteExMapFile(std::string(kUsedValues) + "/keep", "k");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kUsedValues)),
            "KDNMessageUtil.FileNotWritten " + ExMapFile(kUsedValues).string());
  EXPECT_EQ(ReadExMapFile(std::string(kUsedValues) + "/keep"), "k");
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  chmod(m_ExMap.c_str(), 0500);
  const HRESULT hr = KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kDownloaded);
  chmod(m_ExMap.c_str(), 0700);
  EXPECT_EQ(KDNGVErrorOf(hr), "KDNMessageUtil.NoFileAccess_1055 " + ExMapFile(kDownloaded).string());
  EXPECT_EQ(ReadExMapFile(kDownloaded), Before);
}

TEST_F(GlobVarsExMap, OnlyTheTwoBookkeepingFilesAreWritten) {
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile("../KDNDownloadedFiles.xml")),
            "AssertionFailedERR_1003 usFileName == kDownloadedFilesXml || usFileName == kUsedAttrValsXml");
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile("other.xml")));
  EXPECT_TRUE(std::filesystem::is_empty(m_ExMap));
}

// ---- recently used values ----

TEST_F(GlobVarsExMap, RecentlyUsedValuesAreKeptMostRecentFirstAndReadBack) {
  EXPECT_TRUE(UsedValues("Material").empty());
  for (int i = 1; i <= 11; ++i)
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("Material", ("S" + std::to_string(i)).c_str()));
  EXPECT_EQ(UsedValues("Material"),
            (std::vector<std::string>{"S11", "S10", "S9", "S8", "S7", "S6", "S5", "S4", "S3", "S2"}));
  // Used again: to the front, once.
  KDNGlobVarsUtil::AddToUsedAttrValInformation("Material", "S5");
  EXPECT_EQ(UsedValues("Material"),
            (std::vector<std::string>{"S5", "S11", "S10", "S9", "S8", "S7", "S6", "S4", "S3", "S2"}));

  // Control characters go, blanks stay, an empty value is "@@@", "|" splits.
  KDNGlobVarsUtil::AddToUsedAttrValInformation("Name", "Stahl\n\tverzinkt");
  KDNGlobVarsUtil::AddToUsedAttrValInformation("Name", "   ");
  KDNGlobVarsUtil::AddToUsedAttrValInformation("Name", "\r\n");
  KDNGlobVarsUtil::AddToUsedAttrValInformation("Name", "a|b");
  KDNGlobVarsUtil::AddToUsedAttrValInformation("Name", "Größe & <Maß>");
  const std::vector<std::string> Expected = {"Größe & <Maß>", "a", "b", "@@@", "   ", "Stahlverzinkt"};
  EXPECT_EQ(UsedValues("Name"), Expected);
  EXPECT_FALSE(std::filesystem::exists(ExMapFile(kUsedValues)));

  // Written and read back by a new process state.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(kUsedValues));
  EXPECT_EQ(ParseElements(ExMapFile(kUsedValues), "attribute", {"name"}),
            (std::vector<std::string>{"name=Material", "name=Name"}));
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_EQ(UsedValues("Name"), Expected);
  EXPECT_EQ(UsedValues("Material").front(), "S5");
  EXPECT_TRUE(UsedValues("name").empty());
}

TEST_F(GlobVarsExMap, TwoElementsOfOneNameAreReadFirstAndRefusedForRecording) {
  WriteExMapFile(kUsedValues,
                 "<root><attribute name=\"Color\" recentlyUsedValues=\"red|blue\"/>"
                 "<attribute name=\"Color\" recentlyUsedValues=\"green\"/></root>");
  EXPECT_EQ(UsedValues("Color"), (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::AddToUsedAttrValInformation("Color", "black")),
            "AssertionFailedERR_1003 ExactMatches.Size() <= 1");
  EXPECT_EQ(UsedValues("Color"), (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::AddToUsedAttrValInformation("", "black")),
            "AssertionFailedERR_1003 !usAttrName.IsNull()");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetUsedAttrValueList("Color", nullptr)),
            "AssertionFailedERR_1003 pValues != NULL");
}

// ---- download results ----

TEST_F(GlobVarsExMap, DownloadResultsGiveTheNodesAndReportTheFailures) {
  KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  KDNGVFakePdmNodeCont* pCont = KDNGVFakePdmNodeCont::New();
  pGlobal->m_spPdmNodeCont = pCont;
  pCont->Release();
  KDNIPdmNode_var spFile1 = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("File 1", "F1", "CAD"));
  KDNIPdmNode_var spFile2 = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("File 2", "F2", "CAD"));
  pCont->m_Nodes = {{"F1", spFile1}, {"F2", spFile2}};

  CATListValKDNCftResultMessage Results;
  Results.Append(KDNCftResultMessage("F1", "a.CATPart", "OK", ""));
  Results.Append(KDNCftResultMessage("F2", "b.CATPart", "ok", "lower case is no success"));
  Results.Append(KDNCftResultMessage("F3", "c.CATPart", "OK", ""));  // not in the container
  Results.Append(KDNCftResultMessage("F2", "d.CATPart", "ERROR", "access denied"));
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::ProcessDownloadResult(Results, &Nodes));
  ASSERT_EQ(Nodes.Size(), 1);
  EXPECT_TRUE(Nodes[1] == spFile1);
  EXPECT_EQ(pGlobal->m_CouldNotDownload,
            (std::vector<std::string>{"b.CATPart: lower case is no success", "d.CATPart: access denied"}));

  // All successful, no list: nothing else happens.
  pGlobal->m_CouldNotDownload.clear();
  CATListValKDNCftResultMessage AllOk;
  AllOk.Append(KDNCftResultMessage("F1", "a.CATPart", "OK", ""));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::ProcessDownloadResult(AllOk));
  EXPECT_TRUE(pGlobal->m_CouldNotDownload.empty());

  // A failing lookup ends the walk.
  pCont->m_Fail = {"GetPdmNodeByKey"};
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::ProcessDownloadResult(Results, &Nodes)),
            "HResultFailedERR_1001 spIPdmNodeCont->GetPdmNodeByKey");
}

}  // namespace

namespace {

// In batch mode there is no session object to collect the files that were not
// downloaded: they reach the batch error list with their reasons, and the
// result stays a success.
TEST_F(GlobVarsExMap, InBatchModeFilesNotDownloadedGoToTheBatchErrorList) {
  KDNGlobVarsUtil::SetUseBatchMode();
  CATListValKDNCftResultMessage Results;
  Results.Append(KDNCftResultMessage("F2", "b.CATPart", "NOK", "access denied"));
  Results.Append(KDNCftResultMessage("F3", "c.CATPart", "SKIPPED", ""));
  const HRESULT hr = KDNGlobVarsUtil::ProcessDownloadResult(Results);
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_EQ(S_OK, hr) << KDNGVErrorOf(hr);
  ASSERT_EQ(Errors.Size(), 1);
  const std::string Text = Errors[1].ConvertToStdString();
  EXPECT_NE(Text.find("b.CATPart ( access denied )"), std::string::npos) << Text;
  EXPECT_NE(Text.find("c.CATPart"), std::string::npos) << Text;
}

}  // namespace
