// The list of the server's part-number proposals for a product of a loaded
// structure: how wide each column is (its longest value, or its title when
// that is longer, never wider than the site allows), which columns are
// hidden (those without any value, those the site allows no width, the two
// internal ones), and what the dialog offers when there is nothing to choose.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgMultiList.h"
#include "CATDlgWidgetDriver.h"
#include "CATMsgCatalog.h"
#include "KDNFetchPartnumberSelectResultDialog.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace fetch_result_dialog_test {

class FetchResultDialogTest : public SyncToPdmDialogTest {
 protected:
  std::string MoreSettings() const override { return m_sSettings; }
  static CATListValCATUnicodeString List(const std::vector<std::string>& iValues) {
    CATListValCATUnicodeString List;
    for (const std::string& Value : iValues) List.Append(Value.c_str());
    return List;
  }
  // The dialog built for the leaf with the rows: part numbers,
  // nomenclatures, descriptions and information texts (the types and flags
  // follow the part numbers).
  KDNFetchPartnumberSelectResultDialog* Built(const std::vector<std::string>& iPartNumbers,
                                              const std::vector<std::string>& iNomenclatures,
                                              const std::vector<std::string>& iDescriptions,
                                              const std::vector<std::string>& iInfos) {
    const std::vector<std::string> Types(iPartNumbers.size(), "Component"), Flags(iPartNumbers.size(), "false");
    KDNFetchPartnumberSelectResultDialog* pDialog = new KDNFetchPartnumberSelectResultDialog(
        KDNIPsnNode_var(Leaf()), List(iPartNumbers), List(iDescriptions), List(Types), List(iNomenclatures),
        List(Flags), List(iInfos), 0x8000000);
    pDialog->Build();
    return pDialog;
  }
  static CATDlgMultiList* ResultList(KDNFetchPartnumberSelectResultDialog* pDialog) {
    return dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "FPSelectResultList"));
  }
  // A column's text width, or "hidden".
  static std::string Width(CATDlgMultiList* pList, int iColumn) {
    if (pList->GetColumnVisibility(iColumn) == CATDlgHide) return "hidden";
    return std::to_string(pList->GetColumnTextWidth(iColumn));
  }
  static int TitleLength(const char* pcCatalog, const char* pcKey) {
    return CATMsgCatalog::BuildMessage(pcCatalog, pcKey, nullptr, 0, "").GetLengthInChar();
  }
  std::string m_sSettings;
};

// Part numbers of 20 characters with a limit of 12, no nomenclatures,
// descriptions of 120 characters without a limit (80 at most), information
// texts the site allows no width: the part-number column 12 wide (9 as text
// width), the description column 80 (64), the others hidden; the first row
// selected.
TEST_F(FetchResultDialogTest, EachColumnIsAsWideAsItsValuesAllowWithinTheSitesLimit) {
  m_sSettings = Setting("FetchPnMaxPnWidth", "12") + Setting("FetchPnMaxInfoWidth", "0");
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  const std::string Long(120, 'd');
  KDNFetchPartnumberSelectResultDialog* pDialog =
      Built({"PN-00000000000000001", "PN-00000000000000002"}, {"", ""}, {Long, "short"}, {"next", "next"});
  CATDlgMultiList* pList = ResultList(pDialog);
  ASSERT_NE(nullptr, pList);
  EXPECT_FALSE(pDialog->IsBeingDestroyed());
  EXPECT_EQ("9", Width(pList, 0));
  EXPECT_EQ("hidden", Width(pList, 1)) << "no nomenclature";
  EXPECT_EQ("64", Width(pList, 2));
  EXPECT_EQ("hidden", Width(pList, 3)) << "the site allows the information no width";
  EXPECT_EQ("hidden", Width(pList, 4));
  EXPECT_EQ("hidden", Width(pList, 5));
  EXPECT_EQ(2, pList->GetVisibleColumnCount());
  int iRow = -1;
  ASSERT_EQ(1, pList->GetSelectCount());
  pList->GetSelect(&iRow, 1);
  EXPECT_EQ(0, iRow);
  pDialog->RequestDelayedDestruction();
}

// A value shorter than its column's title: the title's width.
TEST_F(FetchResultDialogTest, AColumnIsAtLeastAsWideAsItsTitle) {
  const int iTitle = TitleLength("KDNFetchPartnumberSelectResultDialog", "Description");
  ASSERT_GT(iTitle, 1) << "the dialog's catalogue names the description column";
  KDNFetchPartnumberSelectResultDialog* pDialog = Built({"PN-1"}, {""}, {"d"}, {""});
  CATDlgMultiList* pList = ResultList(pDialog);
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ(std::to_string(static_cast<int>(iTitle * 0.8)), Width(pList, 2));
  EXPECT_EQ("hidden", Width(pList, 3)) << "no information";
  pDialog->RequestDelayedDestruction();
}

// Lists of different sizes are refused before anything is shown; no
// proposal leaves only Apply (the values typed by hand) and Cancel.
TEST_F(FetchResultDialogTest, UnequalListsAreRefusedAndAnEmptyListOffersNoOk) {
  KDNFetchPartnumberSelectResultDialog* pUnequal = Built({"PN-1", "PN-2"}, {"", ""}, {"d"}, {"", ""});
  EXPECT_TRUE(pUnequal->IsBeingDestroyed());
  EXPECT_NE(CATDlgShow, pUnequal->GetVisibility());
  KDNFetchPartnumberSelectResultDialog* pEmpty = Built({}, {}, {}, {});
  CATDlgMultiList* pList = ResultList(pEmpty);
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ(CATDlgShow, pEmpty->GetVisibility());
  EXPECT_EQ(0, pList->GetVisibleColumnCount());
  EXPECT_EQ(CATDlgDisable, pEmpty->GetButtonSensitivity("OK"));
  pEmpty->RequestDelayedDestruction();
}

// A proposal taken for a product linked to PDM: before the product takes its
// new part number it records the PDM objects it came from, so that the next
// update knows what it was copied from.
TEST_F(FetchResultDialogTest, ATakenProposalRecordsWhereTheProductCameFrom) {
  const KDNIPsnNode_var spIPsnNode(Leaf());
  ASSERT_TRUE(!!spIPsnNode);
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  ASSERT_EQ(S_OK, KDNILinkToKdn_var(spIPsnNode)->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnPart,
                                                                              &spIPdmObjNodeOnFile));
  ASSERT_TRUE(!!spIPdmObjNodeOnFile);
  const std::string FileKey = spIPdmObjNodeOnFile->GetPdmKey().ConvertToStdString();
  const std::string PartKey = !!spIPdmObjNodeOnPart ? spIPdmObjNodeOnPart->GetPdmKey().ConvertToStdString() : "";
  ASSERT_FALSE(FileKey.empty());
  ASSERT_EQ(S_OK, KDNFetchPartnumberSelectResultDialog::SetSelectedValues(spIPsnNode, "LEAF-NEW", "", "", "", FALSE));
  EXPECT_EQ("LEAF-NEW", CATIProduct_var(spIPsnNode)->GetPartNumber().ConvertToStdString());
  CATUnicodeString usCad, usPart;
  CATBoolean bFromStructure = TRUE;
  ASSERT_EQ(S_OK, spIPsnNode->GetOriginatedFrom(&usCad, &usPart, &bFromStructure));
  EXPECT_EQ(FileKey, usCad.ConvertToStdString());
  EXPECT_EQ(PartKey, usPart.ConvertToStdString());
  EXPECT_FALSE(bFromStructure) << "a fetched number is no duplicated structure";
}

// A double click on a row takes that row, as OK does. Cancel in the list of
// proposals drops the messages collected for the information list; Cancel in
// the dialog of typed values keeps them; neither writes into the product.
TEST_F(FetchResultDialogTest, ADoubleClickTakesItsRowAndOnlyTheListsCancelDropsTheMessages) {
  const CATIProduct_var spLeaf(Leaf());
  ASSERT_TRUE(!!spLeaf);
  KDNFetchPartnumberSelectResultDialog* pDialog = Built({"LEAF-A", "LEAF-B"}, {"", ""}, {"a", "b"}, {"", ""});
  CATDlgMultiList* pList = ResultList(pDialog);
  ASSERT_NE(nullptr, pList);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Activate(pList, 1));
  EXPECT_EQ("LEAF-B", spLeaf->GetPartNumber().ConvertToStdString());

  const auto InfoListHoldsMessages = [] {
    KDNIGlobal_var spIGlobal;
    if (FAILED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) || !spIGlobal) return false;
    KDNInfoListDialog* pInfoList = nullptr;
    return SUCCEEDED(spIGlobal->GetInfoListDialogPtr(&pInfoList, FALSE)) && pInfoList != nullptr;
  };
  const struct {
    const char* pcWhat;
    bool bTyped;
    bool bKept;
  } Rows[] = {{"the list of proposals", false, false}, {"the typed values", true, true}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddInformationToInfoListDialog("collected before"));
    ASSERT_TRUE(InfoListHoldsMessages());
    KDNFetchPartnumberSelectResultDialog* pResult = Built({"LEAF-C"}, {""}, {"c"}, {""});
    CATDlgDialog* pToCancel = pResult;
    if (r.bTyped) {
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pResult, "Apply"));
      pToCancel = CATDlgWidgetDriver::FindLiveDialog("KDNFetchPartnumberSelectResultManual");
      ASSERT_NE(nullptr, pToCancel);
    }
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pToCancel, "Cancel"));
    EXPECT_EQ(r.bKept, InfoListHoldsMessages());
    EXPECT_EQ("LEAF-B", spLeaf->GetPartNumber().ConvertToStdString());
  }
}

}  // namespace fetch_result_dialog_test
