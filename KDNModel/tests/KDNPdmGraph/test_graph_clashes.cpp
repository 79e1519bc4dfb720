// Version clashes with files in the session (recorded in the real load
// context) and the PDM side of the data for the check after an update.

#include "CATMetaClass.h"
#include "KDNGraphDocPropsFixture.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILoadCtx.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"

namespace kdn_graph_docprops {
namespace {

class GraphClashes : public GraphDocPropsTest {
 protected:
  void SetUp() override {
    GraphDocPropsTest::SetUp();
    KDNILoadCtx* pILoadCtx = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNILoadCtx, reinterpret_cast<void**>(&pILoadCtx)));
    m_spLoadCtx = pILoadCtx;
    pILoadCtx->Release();
    m_spLoadCtx->SetDestructorCheckActivation(FALSE);
    Read(Obj("V1", "CATPart", {{"CatiaFileName", "p.CATPart"}, {"KdnVersion", "1"}}) +
         Obj("V2", "CATPart", {{"CatiaFileName", "p.CATPart"}, {"KdnVersion", "2"}}) +
         Obj("V3", "CATPart", {{"CatiaFileName", "p.CATPart"}, {"KdnVersion", "3"}}) +
         Obj("Q1", "CATPart", {{"CatiaFileName", "q.CATPart"}, {"KdnVersion", "1"}}));
  }
  void TearDown() override {
    m_spLoadCtx = NULL_var;
    GraphDocPropsTest::TearDown();
  }
  // "TRUE <version>" or "FALSE <version>" of the check.
  std::string Check(const char* iKey) {
    CATBoolean bLoaded = TRUE;
    CATUnicodeString usVersion = "stale";
    const HRESULT hr = KDNPdmGraphUtil::CheckForDifferingPdmObjVersions(m_spLoadCtx, O(iKey), &bLoaded, &usVersion);
    if (FAILED(hr)) return Out(hr);
    return std::string(bLoaded ? "TRUE " : "FALSE ") + usVersion.ConvertToStdString();
  }
  KDNILoadCtx_var m_spLoadCtx;
};

// Version 2 stays in the session: the other versions of that file clash, the
// version in the session itself does not, another file does not.
TEST_F(GraphClashes, TheRecordedVersionIsComparedNotOnlyTheFileName) {
  EXPECT_EQ("FALSE ", Check("V1"));
  ASSERT_EQ("ok", Out(KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(O("V2"), O("V1"), &m_spLoadCtx, FALSE)));
  EXPECT_EQ("TRUE 2", Check("V1"));
  EXPECT_EQ("TRUE 2", Check("V3"));
  EXPECT_EQ("FALSE ", Check("V2"));
  EXPECT_EQ("FALSE ", Check("Q1"));
  ASSERT_EQ(1u, InfoList().size());
  // The warning as one entry of the list; the display variant says so.
  EXPECT_EQ(0u, InfoList()[0].find("M1:")) << InfoList()[0];
  EXPECT_EQ(std::string::npos, InfoList()[0].find("for display")) << InfoList()[0];

  // A later clash on the same file replaces the version and warns again.
  ASSERT_EQ("ok", Out(KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(O("V3"), O("V1"), &m_spLoadCtx, TRUE)));
  EXPECT_EQ("TRUE 3", Check("V2"));
  EXPECT_EQ("FALSE ", Check("V3"));
  ASSERT_EQ(2u, InfoList().size());
  EXPECT_NE(std::string::npos, InfoList()[1].find("for display")) << InfoList()[1];
}

TEST_F(GraphClashes, WithoutLoadContextTheMessageIsTheErrorAndNothingIsRecorded) {
  for (CATBoolean bCgr : {FALSE, TRUE}) {
    const HRESULT hr = KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(O("V2"), O("V1"), nullptr, bCgr);
    EXPECT_EQ(bCgr ? "KDNMessageUtil.LoadedInVisuDifferentVersion_1071" : "KDNMessageUtil.LoadedInDifferentVersion_1161",
              kdn_test::ErrorKey(hr));
    kdn_test::ForgetError(hr);
  }
  EXPECT_TRUE(InfoList().empty());
  EXPECT_EQ("FALSE ", Check("V1"));
  // A pointer to a null context: the warning is there, then the failure.
  KDNILoadCtx_var spNone;
  EXPECT_EQ("NoInterfaceERR_1002 spILoadCtx",
            Out(KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(O("V2"), O("V1"), &spNone, FALSE)));
  EXPECT_EQ(1u, InfoList().size());
  EXPECT_EQ("AssertionFailedERR_1003 pbAlreadyLoadedInSession != NULL",
            Out(KDNPdmGraphUtil::CheckForDifferingPdmObjVersions(m_spLoadCtx, O("V1"), nullptr, nullptr)));
}

// The export table: file or no file, previous generation partly set, the
// update to current only when the registry names that reason, a second
// export replacing the values.
TEST_F(GraphClashes, ExportWritesThePdmSideOfTheCheckData) {
  Read(Obj("F1", "CATPart",
           {{"CatiaFileName", "f1.CATPart"}, {"CatiaPartNumber", "PN-1"}, {"KdnVersion", "4"}, {"KdnClass", "CAD"},
            {"KdnFileObjectId", "FO-1"}, {"KdnFileChecksum", "abc"}, {"KdnPrevGenFileName", "f0.CATPart"},
            {"KdnPrevGenPartNumber", ""}}) +
       Obj("N1", "CATPart",
           {{"CatiaFileName", "n1.CATPart"}, {"CatiaPartNumber", "PN-2"}, {"KdnVersion", "1"}, {"KdnClass", "CAD"},
            {"KdnHasFile", "false"}, {"KdnFileChecksum", "zzz"}}) +
       Obj("F2", "CATPart",
           {{"CatiaFileName", "f2.CATPart"}, {"CatiaPartNumber", "PN-3"}, {"KdnVersion", "2"}, {"KdnClass", "CAD"},
            {"KdnFileChecksum", "def"}}) +
       Rel("R1", "Part Document", "F1", "F2",
           {{"CatiaFileName", "r1.CATPart"}, {"CatiaPartNumber", "PN-R"}, {"KdnVersion", "7"}, {"KdnClass", "REL"},
            {"KdnHasFile", "false"}, {"KdnPrevGenFileName", "r0.CATPart"}, {"KdnPrevGenPartNumber", "PN-R0"},
            {"KdnPrevGenVersion", "6"}}));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(O("F1"), KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(O("N1"), KDN_SYNC_REASON_DUPLICATE));
  struct Row {
    const char* pcKey;
    std::map<std::string, std::string> Expected;
  } Rows[] = {{"F1",
               {{"PdmNodeHasFile", "true"}, {"PdmFileObjectId", "FO-1"}, {"PdmFileChecksum", "abc"},
                {"PdmCadPartNumber", "PN-1"}, {"PdmCadFileName", "f1.CATPart"}, {"KdnKey", "F1"},
                {"KdnClass", "CAD"}, {"KdnVersion", "4"}, {"UpdateToCurrent", "true"},
                {"KdnPrevGenFileName", "f0.CATPart"}}},
              {"N1",
               {{"PdmNodeHasFile", "false"}, {"PdmCadPartNumber", "PN-2"}, {"PdmCadFileName", "n1.CATPart"},
                {"KdnKey", "N1"}, {"KdnClass", "CAD"}, {"KdnVersion", "1"}}},
              // A file whose file object is not named: the key is there, empty.
              {"F2",
               {{"PdmNodeHasFile", "true"}, {"PdmFileObjectId", ""}, {"PdmFileChecksum", "def"},
                {"PdmCadPartNumber", "PN-3"}, {"PdmCadFileName", "f2.CATPart"}, {"KdnKey", "F2"},
                {"KdnClass", "CAD"}, {"KdnVersion", "2"}}},
              // A relation offers no previous generation.
              {"R1",
               {{"PdmNodeHasFile", "false"}, {"PdmCadPartNumber", "PN-R"}, {"PdmCadFileName", "r1.CATPart"},
                {"KdnKey", "R1"}, {"KdnClass", "REL"}, {"KdnVersion", "7"}}}};
  for (const Row& Case : Rows) {
    CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                         KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
    for (int iTimes = 0; iTimes < 2; iTimes++)
      ASSERT_EQ("ok", Out(KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(N(Case.pcKey), &Ht))) << Case.pcKey;
    std::map<std::string, std::string> Found;
    for (const auto& Entry : Case.Expected) {
      CATUnicodeString usValue;
      if (SUCCEEDED(KDNHtUtil::GetValue(Ht, Entry.first.c_str(), &usValue)))
        Found[Entry.first] = usValue.ConvertToStdString();
    }
    EXPECT_EQ(Case.Expected, Found) << Case.pcKey;
    EXPECT_EQ(static_cast<int>(Case.Expected.size()), Ht.Size()) << Case.pcKey;
    KDNHashTableUtil::RemoveAll(&Ht, TRUE);
  }

  // A synchronisation mark that the registry cannot read (a restored session
  // whose reasons are no number) is only traced: the export goes on and
  // writes no "UpdateToCurrent".
  CATUnicodeString usSaved;
  ASSERT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usSaved));
  std::string sSaved = usSaved.ConvertToStdString();
  const std::string sReasons = "name= \"SyncReasons\" value = \"2\"";
  const size_t iReasons = sSaved.find(sReasons);
  ASSERT_NE(std::string::npos, iReasons) << sSaved;
  sSaved.replace(iReasons, sReasons.size(), "name= \"SyncReasons\" value = \"two\"");
  ASSERT_EQ(S_OK, g_KDNLoadManager.LoadFromXml(kdn_test::ParseRoot(sSaved.c_str())));
  CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(N("F1"), &Ht)));
  CATUnicodeString usUpdateToCurrent;
  EXPECT_TRUE(FAILED(KDNHtUtil::GetValue(Ht, "UpdateToCurrent", &usUpdateToCurrent)));
  EXPECT_EQ(9, Ht.Size());
  KDNHashTableUtil::RemoveAll(&Ht, TRUE);
  // The node's description and the tree's colours still get an answer.
  unsigned char bSync = 7;
  unsigned int uiReasons = 99;
  EXPECT_EQ(S_OK, KDNInfoUtil::SyncIsNecessary(N("F1"), &bSync, &uiReasons));
}

}  // namespace
}  // namespace kdn_graph_docprops
