// The result files of the file-transfer program ("downloadResult.xml",
// "uploadResult.xml"), the value classes that carry their results, and the
// embedded-object lists of the request writer.

#include <gtest/gtest.h>

#include <string>

#include "KDNCftResultMessage.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNEmbObjInfoList.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::Narrow;

namespace {

CATUnicodeString XmlCftFixtureDir() {
  return (kdn_test::SourceDir() + "/KDNBase/tests/fixtures/responses").c_str();
}

// "id|fileName|result|message" of each result.
std::vector<std::string> XmlCftTexts(const CATListValKDNCftResultMessage& Results) {
  std::vector<std::string> texts;
  for (int i = 1; i <= Results.Size(); i++)
    texts.push_back(Narrow(Results[i].GetFileObjectKey()) + "|" + Narrow(Results[i].GetFileName()) + "|" +
                    Narrow(Results[i].GetResult()) + "|" + Narrow(Results[i].GetMessage()));
  return texts;
}

class XmlResultTransfer : public KDNTraceTest {};

TEST_F(XmlResultTransfer, ADownloadResultGivesOneResultPerFileAndSucceedsAlsoWhenNotAllArrived) {
  const CATUnicodeString usFolder = XmlCftFixtureDir();
  CATListValKDNCftResultMessage Results;
  Results.Append(KDNCftResultMessage("K0", "kept.CATPart", "OK", ""));
  // Appended to the caller's list; files that did not arrive are results
  // like the others, and the reading succeeds.
  EXPECT_EQ(S_OK, KDNXmlUtil::ReadCftResponse("downloadResult.xml", &Results, nullptr, &usFolder));
  EXPECT_EQ(XmlCftTexts(Results),
            (std::vector<std::string>{"K0|kept.CATPart|OK|", "F1|Shaft.CATPart|OK|",
                                      "F2|Nut &amp; Bolt.CATPart|NOK|access &lt;denied&gt;", "F3|Old.CATDrawing|SKIPPED|",
                                      "|NoKey.CATPart|OK|"}));
  // Every file transferred: S_OK, and the keys of the files to delete.
  CATListValKDNCftResultMessage Uploaded;
  CATUnicodeString usKeys = "stale";
  EXPECT_EQ(S_OK, KDNXmlUtil::ReadCftResponse("uploadResult.xml", &Uploaded, &usKeys, &usFolder));
  EXPECT_EQ(XmlCftTexts(Uploaded), (std::vector<std::string>{"U1|Shaft.CATPart|OK|", "U2|Housing.CATProduct|OK|"}));
  EXPECT_EQ(Narrow(usKeys), "K7|K8");
}

TEST_F(XmlResultTransfer, WhatAResultFileMustHold) {
  const kdn_test::TempFolder Folder("kdn-xml-cft");
  const CATUnicodeString usFolder = Folder.Path().c_str();
  struct Row {
    const char* pcXml;
    bool bMessages;       // a result list is given
    const char* pcKeys;   // the keys text afterwards ("stale": untouched)
    const char* pcOutcome;  // "ok", "false" (S_FALSE) or the error text
    int iResults;
  };
  const Row rows[] = {
      {"<r><messages/></r>", true, "stale", "ok", 0},
      {"<r/>", true, "stale", "AssertionFailedERR_1003 MessagesElements.Size() == 1", 0},
      {"<r/>", false, "stale", "ok", 0},
      {"<r><messages/><messages/></r>", true, "stale", "AssertionFailedERR_1003 MessagesElements.Size() == 1", 0},
      {"<r><x><messages><message id=\"1\" result=\"OK\"/></messages></x></r>", true, "stale",
       "AssertionFailedERR_1003 MessagesElements.Size() == 1", 0},
      // Only the keys asked for: messages need not be there.
      {"<r><filesToDelete keys=\"\" fileNames=\"\"/></r>", false, "", "ok", 0},
      {"<r><messages/><filesToDelete keys=\"a\"/><filesToDelete keys=\"b\"/></r>", true, "stale",
       "AssertionFailedERR_1003 FilesToDeleteElements.Size() <= 1", 0},
      // A result other than "OK", or none, is the caller's to judge.
      {"<r><messages><message id=\"1\" result=\"ok\"/></messages></r>", true, "stale", "ok", 1},
      {"<r><messages><message id=\"1\"/></messages></r>", true, "stale", "ok", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pcXml);
    kdn_test::WriteFile((Folder / "uploadResult.xml").string(), row.pcXml);
    CATListValKDNCftResultMessage Results;
    CATUnicodeString usKeys = "stale";
    const HRESULT hr =
        KDNXmlUtil::ReadCftResponse("uploadResult.xml", row.bMessages ? &Results : nullptr, &usKeys, &usFolder);
    EXPECT_EQ(hr == S_OK ? "ok" : hr == S_FALSE ? "false" : kdn_test::ErrorTextOf(hr, "plain failure"),
              row.pcOutcome);
    EXPECT_EQ(Narrow(usKeys), row.pcKeys);
    EXPECT_EQ(Results.Size(), row.iResults);
  }
}

TEST_F(XmlResultTransfer, TheFileIsReadFromTheExchangeFolderByItsNameAlone) {
  kdn_current_schema_test::CurrentSchema Schema{kdn_current_schema_test::SchemaXml()};
  Schema.WriteFile("xmap/downloadResult.xml",
                   "<r><messages><message id=\"F1\" fileName=\"a\" result=\"OK\"/></messages></r>");
  CATListValKDNCftResultMessage Results;
  EXPECT_EQ(S_OK, KDNXmlUtil::ReadCftResponse("downloadResult.xml", &Results, nullptr));
  EXPECT_EQ(XmlCftTexts(Results), (std::vector<std::string>{"F1|a|OK|"}));

  // A missing file, a file that does not parse, no name, a name with a
  // folder in it.
  std::string parameter;
  EXPECT_EQ(kdn_test::ErrorKey(KDNXmlUtil::ReadCftResponse("uploadResult.xml", &Results, nullptr), &parameter),
            "KDNMessageUtil.FileDoesNotExist_1150");
  EXPECT_EQ(parameter, Schema.ExMapDir() + "/uploadResult.xml");
  Schema.WriteFile("xmap/uploadResult.xml", "<r><messages>");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::ReadCftResponse("uploadResult.xml", &Results, nullptr)),
            "HResultFailedERR_1001 GetDomDocument");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::ReadCftResponse("", &Results, nullptr)),
            "AssertionFailedERR_1003 usFileName != \"\"");
  EXPECT_TRUE(FAILED(KDNXmlUtil::ReadCftResponse("../KDNSchema.xml", &Results, nullptr)));
  kdn_test::ForgetError(E_FAIL);
  EXPECT_EQ(Results.Size(), 1);
}

TEST_F(XmlResultTransfer, ResultsWithAnEmptyKeyAreNeverFoundOrRemoved) {
  const KDNCftResultMessage NoKey("", "a.CATPart", "NOK", "x"), F1("F1", "a.CATPart", "OK", ""),
      F1Other("F1", "b.CATPart", "NOK", "y"), F2("F2", "c.CATPart", "OK", "");
  // Same key, other file name: equal.
  EXPECT_TRUE(F1 == F1Other);
  EXPECT_FALSE(F1 != F1Other);
  CATListValKDNCftResultMessage Results;
  for (const KDNCftResultMessage* pResult : {&NoKey, &F1, &F2, &F1Other}) Results.Append(*pResult);
  EXPECT_EQ(Results.Locate(NoKey), 0);
  EXPECT_EQ(Results.RemoveValue(NoKey), 0);
  EXPECT_EQ(Results.Locate(F1Other), 2);
  EXPECT_EQ(Results.Locate(F1Other, 3), 4);
  EXPECT_EQ(Results.RemoveValue(F1Other), 2);
  EXPECT_EQ(XmlCftTexts(Results),
            (std::vector<std::string>{"|a.CATPart|NOK|x", "F2|c.CATPart|OK|", "F1|b.CATPart|NOK|y"}));
}

TEST_F(XmlResultTransfer, EmbeddedObjectListsArePrintedWhileTracing) {
  KDNEmbObjInfoList InfoList;
  InfoList.AddInfo("Owner", "name");
  InfoList.AddInfo("Owner", "login");
  InfoList.AddInfo("Site", "code");
  InfoList.Print();
  EXPECT_EQ(Output(), "");  // not tracing
  StartTracing("ON");
  InfoList.Print();
  EXPECT_EQ(Output(), "KDNEmbObjInfoList::Print\ni:1\nOwner:2\n1.:name\n2.:login\ni:2\nSite:1\n1.:code\n\n");
}

}  // namespace
