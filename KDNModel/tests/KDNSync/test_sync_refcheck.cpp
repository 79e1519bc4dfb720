// The reference-property check of a linked product of the real structure:
// the PDM object that carries the reference's values (the right object of a
// relation, or the node itself), the re-save of a document the server marked
// as reconnected (under the file name of the part's first related file that
// is no drawing, else the part number; never over a file of the exchange
// folder that is not an unchanged download), the properties and the
// read-only state applied, and the set of processed references emptied by
// its reset and at logout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CATDocument.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncPropsFixture.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_refcheck_test {

using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncRefCheck : public kdn_sync_props::SyncPropsTest {
 protected:
  SyncRefCheck() { m_bFileSession = true; }
  void SetUp() override {
    kdn_sync_props::SyncPropsTest::SetUp();
    // Drawings are PDM objects of their own class, related to the part as
    // its other files are.
    m_SchemaXml.Add("<object name=\"CAD Drawing\" displayName=\"CAD Drawing\" icon=\"I_KdnDocument\"/>");
    InstallSchema();
    // Not BOM: a product is linked to its CATIA file node.
    StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"UseBomPartStructure", "false"},
                                                                         {"KdnPartToCadDocRelation", "Part Document"}}));
  }
  void TearDown() override {
    KDNSyncUtil::ResetRefCatiaAttrInformation();
    KDNSyncUtil::ResetProcessedRefProdsHashtable();
    kdn_sync_props::SyncPropsTest::TearDown();
  }
  static std::string Nomenclature(const CATIProduct_var& iReference) {
    CATUnicodeString usValue;
    EXPECT_EQ(S_OK, CATIPrdProperties_var(iReference)->GetNomenclature(usValue));
    return Narrow(usValue);
  }
  static std::string Reconnected() {
    CATUnicodeString usValue;
    const HRESULT hr = KDNGlobVarsUtil::GetUpdateParameter("Reconnected", &usValue, FALSE);
    return SUCCEEDED(hr) ? Narrow(usValue) : "<not set>";
  }
  std::string ExMapFileText(const std::string& iName) const {
    std::ifstream In(m_ExMap / iName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  static std::string Entry(const CATUnicodeString& iName, const std::string& iValue) {
    return "<v name=\"" + Narrow(iName) + "\">" + iValue + "</v>";
  }
  // PART-A's part P-A (a part class) with those KdnInfo entries and, for
  // each (key, class, file name), a related file object.
  static KDNIPdmNode_var Part(const std::string& iKey, const std::string& iEntries,
                              const std::vector<std::vector<std::string>>& iFiles = {}) {
    std::string Xml = kdn_model_pdm_test::ObjectXml(
        iKey, "Component", "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" + iEntries + "</a>");
    for (const auto& File : iFiles) {
      Xml += kdn_model_pdm_test::ObjectXml(File[0], File[1],
                                           kdn_model_pdm_test::KdnInfoXml(
                                               {{Narrow(KDNPdmSessionUtil::GetFileNameAttr()), File[2]}}));
      Xml += "<r><a name=\"id\">R-" + File[0] + "</a><a name=\"reltype\">Part Document</a>"
             "<a name=\"itemtype\">Part Document</a><a name=\"source_id\">" + iKey +
             "</a><a name=\"related_id\">" + File[0] + "</a></r>";
    }
    ReadIntoGlobalContainer(Xml);
    return GlobalPdmNode(iKey.c_str());
  }
};

TEST_F(SyncRefCheck, TheReferenceObjectIsARelationsRightObjectOrTheNodeItself) {
  ReadIntoGlobalContainer(
      kdn_model_pdm_test::ObjectXml("P-ASM", "Assembly") + kdn_model_pdm_test::ObjectXml("P-A", "Component") +
      "<r><a name=\"id\">R-1</a><a name=\"reltype\">Part BOM</a><a name=\"itemtype\">Part BOM</a>"
      "<a name=\"source_id\">P-ASM</a><a name=\"related_id\">P-A</a></r>");
  KDNIPdmNode_var spFound;
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetPdmReferenceObjectNode(GlobalPdmNode("R-1"), &spFound)), "ok");
  EXPECT_TRUE(!!spFound && spFound == GlobalPdmNode("P-A"));
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetPdmReferenceObjectNode(GlobalPdmNode("P-ASM"), &spFound)), "ok");
  EXPECT_TRUE(!!spFound && spFound == GlobalPdmNode("P-ASM"));
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetPdmReferenceObjectNode(KDNIPdmNode_var(), &spFound)),
            "NoInterfaceERR_1002 spIPdmNode");
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetPdmReferenceObjectNode(GlobalPdmNode("P-A"), nullptr)),
            kdn_test::kAssertionFailed + "pspIPdmNodeOnRefObjNode != NULL");

  // Through a relation the check writes the right object's values.
  ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
      "P-A", "Component",
      kdn_model_pdm_test::KdnInfoXml(
          {{"KdnIsEditAllowed", "true"}, {Narrow(KDNPdmSessionUtil::GetNomenclatureAttr()), "N-PDM"}})));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  CATIProduct_var spInstance = m_S.spPartA1;
  EXPECT_EQ(Outcome(KDNSyncUtil::CheckCatiaReferenceProperties(GlobalPdmNode("R-1"), &spInstance)), "ok");
  CATUnicodeString usContext;
  KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
  EXPECT_EQ(Nomenclature(m_S.spPartARef), "N-PDM");
  EXPECT_EQ(Reconnected(), "<not set>");
}

// A reconnected document is saved again into the exchange folder, marked
// changed, and the update is told.
TEST_F(SyncRefCheck, AReconnectedDocumentIsSavedUnderItsPdmFileName) {
  struct Row {
    const char* name;
    std::string entries;
    std::vector<std::vector<std::string>> files;
    const char* savedAs;
  } const Rows[] = {
      {"first-file-no-drawing", "<v name=\"KdnReconnected\">true</v>",
       {{"D-1", "CAD Drawing", "PART-A.CATDrawing"}, {"F-1", "CAD Part", "PART-A-RECON.CATPart"},
        {"F-2", "CAD Part", "OTHER.CATPart"}},
       "PART-A-RECON.CATPart"},
      {"first-file-name-empty", "<v name=\"KdnReconnected\">1</v>", {{"F-3", "CAD Part", ""}}, "PART-A.CATPart"},
      {"drawings-only", "<v name=\"KdnReconnected\">TRUE</v>", {{"D-2", "CAD Drawing", "X.CATDrawing"}},
       "PART-A.CATPart"},
      {"no-related-file", "<v name=\"KdnReconnected\">true</v>", {}, "PART-A.CATPart"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::ClearSessionState());
    const KDNIPdmNode_var spPart = Part("P" + std::to_string(++iRow), r.entries, r.files);
    m_S.pPartADoc->SetDirty(FALSE);
    CATIProduct_var spInstance = m_S.spPartA2;
    EXPECT_EQ(Outcome(KDNSyncUtil::CheckCatiaReferenceProperties(spPart, &spInstance)), "ok");
    EXPECT_EQ(Narrow(m_S.pPartADoc->StorageName()), (m_ExMap / r.savedAs).string());
    EXPECT_TRUE(std::filesystem::exists(m_ExMap / r.savedAs));
    EXPECT_TRUE(m_S.pPartADoc->IsDirty());
    EXPECT_EQ(Reconnected(), "true");
  }
}

TEST_F(SyncRefCheck, NotReconnectedOrRefusedNamesSaveNothing) {
  const std::string Before = Narrow(m_S.pPartADoc->StorageName());
  CATIProduct_var spInstance = m_S.spPartA1;
  // No marker, or false: nothing saved, the update not told.
  for (const char* pcEntries : {"", "<v name=\"KdnReconnected\">false</v>", "<v name=\"KdnReconnected\">yes</v>"}) {
    SCOPED_TRACE(pcEntries);
    const KDNIPdmNode_var spObj = PdmObjectXml(std::string("N") + std::to_string(strlen(pcEntries)), pcEntries);
    EXPECT_EQ(Outcome(KDNSyncUtil::CheckCatiaReferenceProperties(spObj, &spInstance)), "ok");
    EXPECT_EQ(Narrow(m_S.pPartADoc->StorageName()), Before);
    EXPECT_EQ(Reconnected(), "<not set>");
  }

  // A file of the exchange folder that the user changed (no recorded
  // download) is never written over; a name that is no single entry of the
  // exchange folder is refused.
  std::ofstream(m_ExMap / "PART-A-USER.CATPart", std::ios::binary) << "the user's own part";
  const KDNIPdmNode_var spClash =
      Part("P-CLASH", "<v name=\"KdnReconnected\">true</v>", {{"F-C", "CAD Part", "PART-A-USER.CATPart"}});
  EXPECT_EQ(kdn_test::ErrorKey(KDNSyncUtil::CheckCatiaReferenceProperties(spClash, &spInstance)),
            "KDNMessageUtil.CannotSaveInExMapExistingFile_1178");
  EXPECT_EQ(ExMapFileText("PART-A-USER.CATPart"), "the user's own part");
  const KDNIPdmNode_var spOutside =
      Part("P-OUT", "<v name=\"KdnReconnected\">true</v>", {{"F-O", "CAD Part", "../PART-A.CATPart"}});
  EXPECT_NE(Outcome(KDNSyncUtil::CheckCatiaReferenceProperties(spOutside, &spInstance)), "ok");
  EXPECT_FALSE(std::filesystem::exists(m_Folder / "PART-A.CATPart"));
  EXPECT_EQ(Narrow(m_S.pPartADoc->StorageName()), Before);
  EXPECT_EQ(Reconnected(), "<not set>");

  // An empty part number cannot name the file; the properties are written
  // before that.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  const KDNIPdmNode_var spEmpty = PdmObject(
      "P-EMPTY", {{"KdnReconnected", "true"},
                  {"KdnIsEditAllowed", "true"},
                  {Narrow(KDNPdmSessionUtil::GetNomenclatureAttr()), "N-PDM"}});
  m_S.spPartARef->SetPartNumber("");
  EXPECT_EQ(Outcome(KDNSyncUtil::CheckCatiaReferenceProperties(spEmpty, &spInstance)),
            kdn_test::kAssertionFailed + "usPartNumber != \"\"");
  CATUnicodeString usContext;
  KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
  EXPECT_EQ(Nomenclature(m_S.spPartARef), "N-PDM");

  EXPECT_EQ(Outcome(KDNSyncUtil::CheckCatiaReferenceProperties(KDNIPdmNode_var(), &spInstance)),
            "NoInterfaceERR_1002 spIPdmNode");
  EXPECT_EQ(Outcome(KDNSyncUtil::CheckCatiaReferenceProperties(spEmpty, nullptr)),
            kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL");
}

// From a product that is linked to its CATIA file node: the check, the
// differences left unwritten handed out (and emptied with reset), the
// read-only state where the schema asks for it; a product without link gets
// nothing.
TEST_F(SyncRefCheck, ALinkedProductGetsItsPdmInformation) {
  CATIProduct_var spInstance = m_S.spPartA1;
  CATListValCATUnicodeString Names;
  Names.Append("untouched");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetRefCatiaPropsFromPdm(KDNIRepNode_var(), &spInstance, &Names, nullptr, nullptr,
                                                         nullptr, TRUE)),
            "ok");
  EXPECT_EQ(Names.Size(), 1);
  EXPECT_EQ(Outcome(KDNSyncUtil::SetPdmInformationToPsnFileNode(&spInstance)),
            kdn_test::kAssertionFailed + "bCatiaFilePdmNodeExists");

  m_SchemaXml.Add("<settings><setting name=\"AttributeMappingForReadOnlyNodes\" value=\"true\"/></settings>");
  InstallSchema();
  for (bool bSetReadOnly : {false, true}) {
    SCOPED_TRACE(bSetReadOnly ? "setReadOnly" : "no setReadOnly");
    if (bSetReadOnly) {
      m_SchemaXml.Add("<setReadOnly value=\"true\"/>");
      InstallSchema();
    }
    // (The process state holds the session's PDM nodes: linked afresh.)
    KDNGlobVarsUtil::ReleaseProcessState();
    LinkFile("PART-A.CATPart", "<v name=\"KdnIsEditAllowed\">false</v>" +
                                   Entry(KDNPdmSessionUtil::GetNomenclatureAttr(), "N-PDM"));
    ASSERT_EQ(bSetReadOnly, KDNSchemaUtil::SetReadOnlyFlagIsSet() != FALSE);
    ASSERT_EQ(S_OK, Psn(m_S.spPartARef)->SetReferenceCatiaAttrsChecked(FALSE));
    CATListValCATUnicodeString PdmValues;
    CATListValCATBaseUnknown_var Products;
    EXPECT_EQ(Outcome(KDNSyncUtil::SetRefCatiaPropsFromPdm(KDNIRepNode_var(), &spInstance, &Names, nullptr,
                                                           &PdmValues, &Products, TRUE)),
              "ok");
    EXPECT_EQ(Names.Size(), 1);
    EXPECT_EQ(Narrow(Names.Size() ? Names[1] : ""), "NOMENCLATURE");
    EXPECT_EQ(Narrow(PdmValues.Size() ? PdmValues[1] : ""), "N-PDM");
    EXPECT_TRUE(Products.Size() == 1 && CATIProduct_var(Products[1]) == m_S.spPartARef);
    EXPECT_EQ(m_S.pPartADoc->IsReadOnly() != FALSE, bSetReadOnly);
    m_S.pPartADoc->SetReadOnly(FALSE);
  }
  // The file node's check alone: the difference is recorded again for the
  // unchecked reference.
  ASSERT_EQ(S_OK, Psn(m_S.spPartARef)->SetReferenceCatiaAttrsChecked(FALSE));
  EXPECT_EQ(Outcome(KDNSyncUtil::SetPdmInformationToPsnFileNode(&spInstance)), "ok");
  CATListValCATUnicodeString Recorded;
  ASSERT_EQ(S_OK, KDNSyncUtil::GetRefCatiaAttrInformation(&Recorded, nullptr, nullptr, nullptr, TRUE));
  EXPECT_EQ(Recorded.Size(), 1);
  // With BOM parts a product is linked through its part: one whose file alone
  // is linked gets nothing, its lists stay as they were.
  StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"UseBomPartStructure", "true"},
                                                                       {"KdnPartToCadDocRelation", "Part Document"}}));
  ASSERT_EQ(S_OK, Psn(m_S.spPartARef)->SetReferenceCatiaAttrsChecked(FALSE));
  CATListValCATUnicodeString BomNames;
  BomNames.Append("untouched");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetRefCatiaPropsFromPdm(KDNIRepNode_var(), &spInstance, &BomNames, nullptr, nullptr,
                                                         nullptr, TRUE)),
            "ok");
  EXPECT_EQ(Narrow(BomNames.Size() == 1 ? BomNames[1] : ""), "untouched");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetRefCatiaPropsFromPdm(KDNIRepNode_var(), nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, FALSE)),
            kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL");
}

// The processed references are emptied by the reset and by the logout's
// clean-up, which forgets the state of one login.
TEST_F(SyncRefCheck, TheProcessedReferencesAreEmptiedByTheResetAndAtLogout) {
  const auto Add = [](const char* iPartNumber, const CATIProduct_var& iReference) {
    ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(iPartNumber, iReference),
                                             KDNSyncUtil::m_ProcessedRefProdsHt, FALSE, TRUE));
  };
  Add("PART-A", m_S.spPartARef);
  Add("SUB", m_S.spSubRef);
  EXPECT_EQ(KDNSyncUtil::m_ProcessedRefProdsHt->Size(), 2);
  EXPECT_EQ(Outcome(KDNSyncUtil::ResetProcessedRefProdsHashtable()), "ok");
  EXPECT_EQ(KDNSyncUtil::m_ProcessedRefProdsHt->Size(), 0);
  Add("PART-A", m_S.spPartARef);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::ClearSessionState());
  EXPECT_EQ(KDNSyncUtil::m_ProcessedRefProdsHt->Size(), 0);
}

}  // namespace sync_refcheck_test
