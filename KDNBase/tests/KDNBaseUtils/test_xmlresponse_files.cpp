// The entries of the downloaded-files list, the return text of a response
// file of the exchange folder, the grouping of embedded-object attributes and
// the results of the file-transfer program.

#include <gtest/gtest.h>

#include <string>

#include "KDNCftResultMessage.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNEmbObjInfoList.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::Join;
using kdn_test::Narrow;

namespace {

// ---- downloaded files ----

TEST(XmlResponseFiles, DownloadedFileEntriesAreReadOneByOne) {
  const CATIDOMDocument_var spDocument = kdn_test::ParseDocument(kdn_test::ReadFile(
      kdn_test::SourceDir() + "/KDNBase/tests/fixtures/responses/downloaded-files.xml").c_str());
  CATIDOMNodeList_var Files;
  ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("file", Files));

  // The lists are appended to; the first entry lacks its time on disk and
  // neither it nor the others are lost.
  CATListValCATUnicodeString Names = kdn_test::ListOf({"old"}), Dates = kdn_test::ListOf({"old"}),
                             OnDisk = kdn_test::ListOf({"old"});
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDownloadedFileInformation(Files, &Names, &Dates, &OnDisk));
  EXPECT_EQ(Join(Names), "old|a.CATPart|b.CATPart|c &amp; d.CATProduct|");
  EXPECT_EQ(Join(Dates), "old|2024-01-01 10:00:00|2024-01-02 11:00:00||");
  EXPECT_EQ(Join(OnDisk), "old||1700000000|1700000001|1700000002");

  CATListValCATUnicodeString N2, D2, O2;
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetDownloadedFileInformation(CATIDOMNodeList_var(), &N2, &D2, &O2)),
            "NoInterfaceERR_1002 spIDOMNodeListOnFiles");
  EXPECT_EQ(N2.Size() + D2.Size() + O2.Size(), 0);
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetDownloadedFileInformation(Files, &N2, nullptr, &O2)),
            "AssertionFailedERR_1003 pLastModificationDates != NULL");
}

// ---- a response file of the exchange folder ----

TEST(XmlResponseFiles, TheReturnTextOfAResponseFile) {
  kdn_current_schema_test::CurrentSchema Schema{kdn_current_schema_test::SchemaXml()};
  Schema.WriteFile("xmap/KDNQueryResponse.xml", "<r><function/><return>NO_OBJECTS_FOUND</return></r>");
  CATUnicodeString usText;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseReturnString("KDNQueryResponse.xml", &usText));
  EXPECT_EQ(Narrow(usText), "NO_OBJECTS_FOUND");
  // A directory part is dropped, so the file is looked for in the folder
  // alone; a name that is no file name is refused.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetPdmResponseReturnString("C:\\temp\\KDNQueryResponse.xml", &usText));
  std::string path;
  EXPECT_EQ(kdn_test::ErrorKey(KDNXmlUtil::GetPdmResponseReturnString("../KDNSchema.xml", &usText), &path),
            "KDNMessageUtil.FileDoesNotExist_1150");
  EXPECT_EQ(path, Schema.ExMapDir() + "/KDNSchema.xml");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetPdmResponseReturnString("..", &usText)),
            "AssertionFailedERR_1003 CATIsSinglePathComponent(\"..\")");
  EXPECT_EQ(kdn_test::ErrorKey(KDNXmlUtil::GetPdmResponseReturnString("none.xml", &usText)),
            "KDNMessageUtil.FileDoesNotExist_1150");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetPdmResponseReturnString("", &usText)),
            "AssertionFailedERR_1003 usFileName != \"\"");
}

// ---- embedded objects ----

std::string XmlRespEmbObjText(const CATListValKDNEmbObjInfo& Infos) {
  std::string text;
  for (int i = 1; i <= Infos.Size(); i++)
    text += (i > 1 ? ";" : "") + Narrow(Infos[i].GetEmbObjName()) + ":" + Join(Infos[i].GetEmbObjAttrList(), ",");
  return text;
}

TEST(XmlResponseFiles, EmbeddedAttributesAreGroupedByTheirObjectAttribute) {
  KDNEmbObjInfoList InfoList;
  for (const auto& pair : {std::pair<const char*, const char*>{"A", "x"}, {"B", "y"}, {"A", "z"}, {"A", "x"},
                           {"", "e1"}, {"", "e2"}})
    EXPECT_EQ(S_OK, InfoList.AddInfo(pair.first, pair.second));
  CATListValKDNEmbObjInfo Infos;
  KDNEmbObjInfo Stale;
  Stale.SetEmbObjName("stale");
  Infos.Append(Stale);
  ASSERT_EQ(S_OK, InfoList.GetInfoList(&Infos));
  // First additions give the order; repeats are kept; an empty name matches nothing.
  EXPECT_EQ(XmlRespEmbObjText(Infos), "A:x,z,x;B:y;:e1;:e2");
  EXPECT_EQ(kdn_test::ErrorTextOf(InfoList.GetInfoList(nullptr)), "AssertionFailedERR_1003 pInfoList != NULL");

  // The copy is deep: changing it leaves the list's entries alone.
  Infos[1].AppendEmbObjAttr("w");
  CATListValKDNEmbObjInfo Again;
  ASSERT_EQ(S_OK, InfoList.GetInfoList(&Again));
  EXPECT_EQ(XmlRespEmbObjText(Again), "A:x,z,x;B:y;:e1;:e2");
}

TEST(XmlResponseFiles, ValuesWithAnEmptyNameOrKeyEqualNothing) {
  KDNEmbObjInfo A1, A2, Empty1, Empty2;
  A1.SetEmbObjName("A");
  A1.AppendEmbObjAttr("x");
  A2.SetEmbObjName("A");
  EXPECT_TRUE(A1 == A2);  // the attribute lists take no part
  EXPECT_FALSE(Empty1 == Empty2);
  EXPECT_TRUE(Empty1 != Empty1);

  const KDNCftResultMessage Ok("F1", "a.CATPart", "OK", ""), Failed("F1", "b.CATPart", "NOK", "denied"),
      NoKey1("", "a.CATPart", "OK", ""), NoKey2("", "a.CATPart", "OK", "");
  EXPECT_TRUE(Ok == Failed);
  EXPECT_FALSE(NoKey1 == NoKey2);
  EXPECT_TRUE(NoKey1 != NoKey1);

  CATListValKDNCftResultMessage Results, Same, WithoutKey, WithoutKeyToo;
  Results.Append(Ok);
  Same.Append(Failed);
  WithoutKey.Append(NoKey1);
  WithoutKeyToo.Append(NoKey1);
  EXPECT_TRUE(Results == Same);
  EXPECT_TRUE(WithoutKey == WithoutKey);
  EXPECT_TRUE(WithoutKey != WithoutKeyToo);
  EXPECT_EQ(WithoutKey.Locate(NoKey1), 0);
  EXPECT_EQ(Results.Locate(Failed), 1);

  // Copies are field by field.
  KDNCftResultMessage Copy = Failed;
  KDNCftResultMessage Moved = std::move(Copy);
  EXPECT_EQ(Narrow(Moved.GetFileObjectKey()) + Narrow(Moved.GetFileName()) + Narrow(Moved.GetResult()) +
                Narrow(Moved.GetMessage()),
            "F1b.CATPartNOKdenied");
}

}  // namespace
