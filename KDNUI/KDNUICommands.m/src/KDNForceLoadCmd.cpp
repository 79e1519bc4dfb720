// The force-load command: design mode on the picked instance, its
// replacement by the exchange folder's file of its PDM file object when it
// has no document yet, and the PDM properties written into its reference.

#include "KDNForceLoadCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIAProduct.h"
#include "CATMsgCatalog.h"
#include "KDNBomType.h"
#include "KDNCommandNotices.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

CATCommand* fctCreateKDNForceLoadCmd(void*) { return new (std::nothrow) KDNForceLoadCmd(); }
CATImplementCommandCreation(KDNForceLoadCmd);

KDNForceLoadCmd::KDNForceLoadCmd() : KDNCmd("KDNForceLoadCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNForceLoadCmd::KDNForceLoadCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNForceLoadCmd::~KDNForceLoadCmd() = default;

void KDNForceLoadCmd::SwitchToDesignMode(const CATIProduct_var& spIProduct) {
  CATIAProduct_var spIAProduct(spIProduct);
  if (!spIAProduct) return;
  const HRESULT hr = spIAProduct->ApplyWorkMode(DESIGN_MODE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIAProduct->ApplyWorkMode");
    CATError::CATCleanLastError();
  }
}

HRESULT KDNForceLoadCmd::IsRecordedDownloadOf(const KDNIPdmNode_var& spIPdmNodeOnFile,
                                              const CATUnicodeString& usFileName, unsigned char* pbRecorded) {
  KDN_DEBUG_SCOPE("KDNForceLoadCmd::IsRecordedDownloadOf");
  KDN_CHECK_ASSERT(pbRecorded != NULL);
  *pbRecorded = FALSE;
  // A name of the server that is no single file name of the folder is never
  // looked for.
  KDN_CHECK_HR(KDNFileUtil::CheckNameFromPdm(usFileName), "KDNFileUtil::CheckNameFromPdm");
  const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATUnicodeString usPdmDate;
  KDN_CHECK_HR(KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNodeOnFile, nullptr, nullptr, &usPdmDate, nullptr,
                                                            nullptr, FALSE, nullptr),
               "KDNPdmGraphUtil::GetCatiaFileNodeInformation");
  CATUnicodeString usRecordedDate;
  long long RecordedTime = 0;
  HRESULT hr = KDNGlobVarsUtil::GetDownloadedFileInformation(usFileName, &usRecordedDate, &RecordedTime);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", usFileName, "' was never downloaded");
    KDN_RETURN_OK;
  }
  if (usRecordedDate.GetLengthInChar() == 0 || usRecordedDate != usPdmDate) {
    KDN_TRACE("'", usFileName, "' downloaded for ", usRecordedDate, ", PDM holds ", usPdmDate);
    KDN_RETURN_OK;
  }
  unsigned char bExists = FALSE, bModified = FALSE;
  KDN_CHECK_HR(KDNFileUtil::FileExistsInExMapWithRecord(usFileName, RecordedTime, &bExists, &bModified),
               "KDNFileUtil::FileExistsInExMapWithRecord");
  // A file written over since its download is no longer the one PDM gave.
  *pbRecorded = bExists && !bModified ? TRUE : FALSE;
  KDN_TRACE("'", usFileName, "' exists ", bExists ? "yes" : "no", ", changed since its download ",
            bModified ? "yes" : "no");
  KDN_RETURN_OK;
}

HRESULT KDNForceLoadCmd::GetFileOfInstanceRelation(const CATIProduct_var& spIProduct,
                                                   KDNIPdmObjNode_var* pspIPdmObjNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNForceLoadCmd::GetFileOfInstanceRelation");
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnFile != NULL);
  *pspIPdmObjNodeOnFile = NULL_var;
  // An instance without document has no part number to find its file by:
  // the structure relation the load recorded for it names the CATIA file
  // on its right (a structure of CATIA files), or the part whose CATIA file
  // the load registered under the part's number (a structure of parts).
  KDNIPdmRelNode_var spIPdmRelNode;
  HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(spIProduct, &spIPdmRelNode);
  if (FAILED(hr) || !spIPdmRelNode) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDNIPdmObjNode_var spIPdmObjNodeOnRight;
  KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight), "spIPdmRelNode->GetRightObject");
  if (!spIPdmObjNodeOnRight) KDN_RETURN_OK;
  CATBoolean bIsCatiaFileNode = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnRight, &bIsCatiaFileNode);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bIsCatiaFileNode = FALSE;
  }
  KDN_TRACE("relation '", KDNTraceUtil::GetNodeString(spIPdmRelNode), "' -> '",
            KDNTraceUtil::GetNodeString(spIPdmObjNodeOnRight), "', CATIA file ", bIsCatiaFileNode ? "yes" : "no");
  if (bIsCatiaFileNode) {
    *pspIPdmObjNodeOnFile = spIPdmObjNodeOnRight;
    KDN_RETURN_OK;
  }
  CATBoolean bIsPartNode = FALSE;
  CATUnicodeString usPartNumber;
  hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnRight, &bIsPartNode, &usPartNumber, nullptr);
  if (FAILED(hr) || !bIsPartNode || usPartNumber.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeOnPartFile;
  hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), usPartNumber, &spIPdmNodeOnPartFile,
                                                LINK_INFO_DEFAULT);
  if (FAILED(hr) || !spIPdmNodeOnPartFile) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no CATIA file registered for the part '", usPartNumber, "'");
    KDN_RETURN_OK;
  }
  const KDNIPdmObjNode_var spIPdmObjNodeOnPartFile(spIPdmNodeOnPartFile);
  bIsCatiaFileNode = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnPartFile, &bIsCatiaFileNode);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bIsCatiaFileNode = FALSE;
  }
  KDN_TRACE("part '", usPartNumber, "' -> file '", KDNTraceUtil::GetNodeString(spIPdmNodeOnPartFile), "', CATIA file ",
            bIsCatiaFileNode ? "yes" : "no");
  if (bIsCatiaFileNode) *pspIPdmObjNodeOnFile = spIPdmObjNodeOnPartFile;
  KDN_RETURN_OK;
}

HRESULT KDNForceLoadCmd::GetNodeForProperties(const CATIProduct_var& spIProduct,
                                              const KDNIPdmNode_var& spIPdmNodeOnFile, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNForceLoadCmd::GetNodeForProperties");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  *pspIPdmNode = NULL_var;
  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  KDNBomType BomType = KDN_BOM_TYPE_NONBOM;
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, FALSE, static_cast<KDNContextProcess>(0)),
               "spIPsnNode->GetPdmBomInfo");
  if (BomType == KDN_BOM_TYPE_NONBOM) {
    *pspIPdmNode = spIPdmNodeOnFile;
    KDN_RETURN_OK;
  }
  // In a BOM structure the part on the right of the instance's structure
  // relation: by its plain instance name, else by its path.
  CATUnicodeString usPathToPhysicalProduct, usInstanceName;
  KDN_CHECK_HR(spIPsnNode->GetInstanceName(&usPathToPhysicalProduct, &usInstanceName, nullptr, nullptr),
               "spIPsnNode->GetInstanceName");
  CATIProduct_var spIProductOnFather;
  KDN_CHECK_HR(spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE), "spIPsnNode->GetFatherProduct");
  KDN_CHECK_VAR(spIProductOnFather);
  const CATUnicodeString usFatherPartNumber = spIProductOnFather->GetPartNumber();
  KDNIPdmRelNode_var spIPdmRelNode;
  HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(usFatherPartNumber, usInstanceName, &spIPdmRelNode);
  if (FAILED(hr) || !spIPdmRelNode) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    spIPdmRelNode = NULL_var;
    hr = g_KDNLoadManager.GetPdmRelationForInstance(usFatherPartNumber, usPathToPhysicalProduct, &spIPdmRelNode);
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  KDN_TRACE("father '", usFatherPartNumber, "', instance '", usInstanceName, "' / '", usPathToPhysicalProduct,
            "': relation '", KDNTraceUtil::GetNodeString(spIPdmRelNode), "'");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDNIPdmObjNode_var spIPdmObjNodeOnRight;
  KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight), "spIPdmRelNode->GetRightObject");
  *pspIPdmNode = spIPdmObjNodeOnRight;
  KDN_CHECK_VAR(*pspIPdmNode);
  KDN_RETURN_OK;
}

HRESULT KDNForceLoadCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNForceLoadCmd::Execute");
  KDNSelectedNodeInfo SelectedNode;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedNode(&SelectedNode, FALSE, KDNIPdmUpdCtx_var()),
               "KDNUserInterfaceUtil::GetSelectedNode");
  unsigned char bInCatia = FALSE;
  CATIProduct_var spIProduct;
  KDNIPdmObjNode_var spIPdmObjNodeOnFile;
  KDN_CHECK_HR(SelectedNode.WasSelectedInCatiaWindow(&bInCatia, &spIProduct, nullptr, nullptr, &spIPdmObjNodeOnFile),
               "SelectedNode.WasSelectedInCatiaWindow");
  if (!bInCatia || !spIProduct) {
    KDN_TRACE("no product picked in a CATIA window");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  SwitchToDesignMode(spIProduct);
  CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  if (!spIPdmObjNodeOnFile && usPartNumber.GetLengthInChar() == 0)
    KDN_CHECK_HR(GetFileOfInstanceRelation(spIProduct, &spIPdmObjNodeOnFile), "GetFileOfInstanceRelation");
  const KDNIPdmNode_var spIPdmNodeOnFile(spIPdmObjNodeOnFile);
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  CATUnicodeString usFileName;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usFileName, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usFileName = CATUnicodeString();
  }
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "': part number '", usPartNumber, "', file '", usFileName,
            "'");

  if (usPartNumber.GetLengthInChar() == 0 && usFileName.GetLengthInChar() > 0) {
    unsigned char bRecorded = FALSE;
    KDN_CHECK_HR(IsRecordedDownloadOf(spIPdmNodeOnFile, usFileName, &bRecorded), "IsRecordedDownloadOf");
    if (!bRecorded) {
      CATUnicodeString Parameters[2] = {usFileName, KDNTraceUtil::GetNodeString(spIPdmNodeOnFile)};
      KDN_CHECK_HR(KDNCommandNotices::ListError(CATMsgCatalog::BuildMessage(
                       "KDNUserMessages", "KDNForceLoadCmd.NotTheDownloadedFile", Parameters, 2,
                       "KDNForceLoadCmd.NotTheDownloadedFile")),
                   "KDNCommandNotices::ListError");
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
    CATUnicodeString usExMap, usPath;
    KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
    KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, usFileName, &usPath), "KDNFileUtil::MakePath");
    KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATIProduct_var spIProductOnFather;
    KDN_CHECK_HR(spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE), "spIPsnNode->GetFatherProduct");
    KDN_CHECK_VAR(spIProductOnFather);
    CATIProduct_var spIProductNew = spIProduct;
    KDN_CHECK_HR(KDNPsnTreeUtil::ReplaceProduct(spIProductOnFather, usPath, &spIProductNew, CATIProduct_var()),
                 "KDNPsnTreeUtil::ReplaceProduct");
    KDN_CHECK_VAR(spIProductNew);
    spIProduct = spIProductNew;
    SwitchToDesignMode(spIProduct);
  }
  usPartNumber = spIProduct->GetPartNumber();
  if (usPartNumber.GetLengthInChar() == 0) {
    KDN_TRACE("still without a part number: nothing written");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  KDNIPdmNode_var spIPdmNodeForProperties;
  KDN_CHECK_HR(GetNodeForProperties(spIProduct, spIPdmNodeOnFile, &spIPdmNodeForProperties), "GetNodeForProperties");
  KDN_CHECK_HR(KDNSyncUtil::SetReferenceProperties(spIPdmNodeForProperties, &spIProduct),
               "KDNSyncUtil::SetReferenceProperties");
  KDN_CHECK_HR(KDNSyncUtil::SetUserDefinedProperties(spIPdmNodeForProperties, &spIProduct, nullptr),
               "KDNSyncUtil::SetUserDefinedProperties");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
