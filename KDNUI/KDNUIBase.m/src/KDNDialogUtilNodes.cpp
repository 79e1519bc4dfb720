// PDM nodes as rows of a multi-column list: the icon and display string,
// one column per attribute, and, beside the exchange folder's files, whether
// each file is unchanged since its last update in the PDM and the files that
// have no PDM object in the list.

#include "CATDlgMultiList.h"
#include "CATMsgCatalog.h"
#include "CATTime.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIconSize.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSchemaUtil.h"

namespace kdn_dialog_nodes {

// The node's attribute as a cell shows it: "---" when it is missing or empty.
CATUnicodeString AttributeCell(const KDNINodeAttributes_var& spINodeAttributes, const CATUnicodeString& usName) {
  CATUnicodeString usValue;
  const HRESULT hr = spINodeAttributes->GetStringAttributeValue(usName, &usValue, TRUE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || usValue == "") return "---";
  return usValue;
}

void AddCell(CATDlgMultiList* pList, int iColumn, const CATUnicodeString& usText, int iRow) {
  pList->SetColumnItem(iColumn, usText, iRow, CATDlgDataAdd);
}

}  // namespace kdn_dialog_nodes

HRESULT KDNDialogUtil::FillListWithRepNodeData(const CATListValCATBaseUnknown_var& RepNodes,
                                               const CATListValCATUnicodeString& ColumnAttrNames,
                                               CATHashTabKDNHashTableStringValue* pLocalFileHt,
                                               CATDlgMultiList* pDlgMultiList) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::FillListWithRepNodeData");
  using namespace kdn_dialog_nodes;
  KDN_CHECK_ASSERT(pDlgMultiList != NULL);
  for (int i = 1; i <= RepNodes.Size(); ++i) {
    const int iRow = i - 1;
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, FALSE, nullptr), "spIRepNode->GetPdmNode");
    KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmObjNode);
    KDNINodeAttributes_var spINodeAttributesOnPdmNode(spIPdmNode);
    KDN_CHECK_ASSERT(spINodeAttributesOnPdmNode != NULL_var);

    unsigned char bShowDisplayString = TRUE;
    HRESULT hr = KDNSchemaUtil::ShowDisplayStringInListView(&bShowDisplayString);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::ShowDisplayStringInListView");
      KDNErrorUtil::ForgetError(hr);
      bShowDisplayString = TRUE;
    }
    CATUnicodeString usDisplayString;
    if (bShowDisplayString)
      KDN_CHECK_HR(spIRepNode->GetDisplayString(&usDisplayString, FALSE), "spIRepNode->GetDisplayString");
    CATUnicodeString usIconName;
    hr = spIRepNode->GetIconName(&usIconName, KDN_ICON_SIZE_16X16);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetIconName");
      KDNErrorUtil::ForgetError(hr);
    }
    pDlgMultiList->SetColumnItem(0, usDisplayString, CATString(usIconName.ConvertToChar()), iRow, CATDlgDataAdd);

    CATBoolean bIsCatiaFileNode = FALSE;
    hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      bIsCatiaFileNode = FALSE;
    }
    CATUnicodeString usFileName, usStatus;
    if (bIsCatiaFileNode) {
      KDN_CHECK_HR(KDNFileUtil::GetFileName(spIPdmObjNode, &usFileName), "KDNFileUtil::GetFileName");
      KDNHashTableValue* pFound = nullptr;
      if (pLocalFileHt && SUCCEEDED(KDNHashTableUtil::Find(usFileName, pLocalFileHt, &pFound, FALSE)) && pFound) {
        const CATUnicodeString usLocalTime = static_cast<KDNHashTableStringValue*>(pFound)->GetValue();
        CATUnicodeString usPdmTime;
        CATBoolean bExists = FALSE;
        hr = spIPdmNode->GetKdnInfoAttr("KdnLastUpdate", &usPdmTime, FALSE, &bExists, TRUE);
        if (SUCCEEDED(hr) && !bExists) hr = E_FAIL;
        KDN_CHECK_HR(hr, "spIPdmObjNode->GetKdnInfoAttr KdnLastUpdate");
        long long iClientTime = 0;
        CATUnicodeString usClientTime;
        KDN_CHECK_HR(KDNFileUtil::ConvertTimestampPdmToClient(usPdmTime, &iClientTime, &usClientTime),
                     "KDNFileUtil::ConvertTimestampPdmToClient");
        usStatus = CATMsgCatalog::BuildMessage(
            "KDNUI",
            usClientTime == usLocalTime ? "KDNUI.KDNLocalWorkspaceDialog.Unchanged"
                                        : "KDNUI.KDNLocalWorkspaceDialog.Changed",
            nullptr, 0, "");
        hr = KDNHashTableUtil::Remove(usFileName, pLocalFileHt, TRUE, TRUE);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          KDN_TRACE("KDNDialogUtil::FillListWithRepNodeData -> KDNHashTableUtil::Remove [", usFileName, "] !");
        }
      }
    }
    for (int j = 1; j <= ColumnAttrNames.Size(); ++j) {
      const CATUnicodeString& usName = ColumnAttrNames[j];
      if (bIsCatiaFileNode && usName == "filename")
        AddCell(pDlgMultiList, j, usFileName, iRow);
      else if (bIsCatiaFileNode && usName == "modified")
        AddCell(pDlgMultiList, j, usStatus, iRow);
      else
        AddCell(pDlgMultiList, j, AttributeCell(spINodeAttributesOnPdmNode, usName), iRow);
    }
  }
  if (!pLocalFileHt) return S_OK;
  // The files of the exchange folder without a PDM object in the list, after
  // the rows of the nodes.
  int iPosition = 0;
  while (KDNHashTableValue* pValue = pLocalFileHt->Next(iPosition)) {
    KDNHashTableStringValue* pFile = static_cast<KDNHashTableStringValue*>(pValue);
    const CATUnicodeString usFileName = pFile->GetKey();
    CATUnicodeString usExtension;
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    CATUnicodeString usIcon = usExtension;
    usIcon.Append("16x16");
    const int iRow = pDlgMultiList->GetLineCount();
    pDlgMultiList->SetColumnItem(0, "", CATString(usIcon.ConvertToChar()), iRow, CATDlgDataAdd);
    for (int j = 1; j <= ColumnAttrNames.Size(); ++j) {
      const CATUnicodeString& usName = ColumnAttrNames[j];
      if (usName == "filename") {
        AddCell(pDlgMultiList, j, usFileName, iRow);
      } else if (usName == "modified") {
        AddCell(pDlgMultiList, j, "-", iRow);
      } else if (usName == "modified_on") {
        // Seconds of 64 bits: file times after January 2038 are times too.
        long long iSeconds = 0;
        if (pFile->GetValue().ConvertToNum(&iSeconds, "%lld") != 1) {
          KDN_TRACE("KDNDialogUtil::FillListWithRepNodeData -> Error converting String to number: ", pFile->GetValue());
          KDN_RETURN_FAIL;
        }
        AddCell(pDlgMultiList, j, CATTime(iSeconds).ConvertToString("%Y-%m-%dT%H:%M:%S"), iRow);
      } else {
        AddCell(pDlgMultiList, j, "---", iRow);
      }
    }
  }
  return S_OK;
}
