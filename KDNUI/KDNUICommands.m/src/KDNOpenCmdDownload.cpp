// One file object into the exchange folder before it is opened (or instead
// of it): the file and its design tables in one download of the command.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNOpenCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNScriptOrPrompt.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNOpenCmd::DownloadFileToExMap(const KDNIPdmNode_var& spIPdmNodeOnFileNode) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadFileToExMap");
  KDN_CHECK_VAR(spIPdmNodeOnFileNode);
  CATListValCATBaseUnknown_var FilesToCheck;
  FilesToCheck.Append(CATBaseUnknown_var(spIPdmNodeOnFileNode));

  KDNINode_var spINodeOnFile = spIPdmNodeOnFileNode;
  KDN_CHECK_VAR(spINodeOnFile);
  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(spINodeOnFile->GetPdmClass(&usPdmClass), "spINodeOnFile->GetPdmClass");
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables), "KDNPdmSessionUtil::GetDesignTableInformation");

  // A CATProcess has no design tables. A site without processes gives no
  // class of CATProcess documents: the file is none, and its design tables
  // are looked for (the missing setting is traced).
  unsigned char bIsProcess = FALSE;
  if (bUseDesignTables) {
    CATTry { bIsProcess = usPdmClass == KDNPdmSessionUtil::GetCATProcessType() ? TRUE : FALSE; }
    CATCatch(CATError, pError) {
      KDN_TRACE_LINE("KDNOpenCmd::DownloadFileToExMap -> no CATProcess class: [", pError->GetNLSMessage(), "]");
      pError->Release();
    }
    CATEndTry;
  }
  if (bUseDesignTables && !bIsProcess) {
    KDNIPdmNode_var spIPdmNode = spIPdmNodeOnFileNode;
    if (!!m_spIRepNodeOnSelectedStartNode) {
      spIPdmNode = NULL_var;
      KDN_CHECK_HR(m_spIRepNodeOnSelectedStartNode->GetPdmNode(&spIPdmNode, TRUE, nullptr),
                   "m_spIRepNodeOnSelectedStartNode->GetPdmNode");
      KDN_CHECK_VAR(spIPdmNode);
    }
    CATListValCATBaseUnknown_var DesignTables;
    const HRESULT hr = ExpandDesignTableRels(spIPdmNode, &DesignTables);
    if (FAILED(hr)) {
      // The file itself still comes.
      KDN_CHECK_HR_TRACE(hr, "ExpandDesignTableRels");
      KDNErrorUtil::ForgetError(hr);
    }
    if (DesignTables.Size() > 0) {
      FilesToCheck.Append(DesignTables);
      // Open PDM windows show the new relations.
      KDNIPdmNodeCont_var spIPdmNodeCont;
      KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
      KDN_CHECK_VAR(spIPdmNodeCont);
      KDN_CHECK_HR(spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE), "spIPdmNodeCont->UpdateAllRepNodeContainers");
    }
  }

  // What this open's download decided on already is neither checked nor
  // asked about again.
  for (int i = FilesToCheck.Size(); i >= 1; i--) {
    KDNIPdmNode_var spIPdmNode = FilesToCheck[i];
    if (!!spIPdmNode && m_KeysCheckedInOpen.count(spIPdmNode->GetPdmKey().ConvertToStdString()))
      FilesToCheck.RemovePosition(i);
  }
  if (FilesToCheck.Size() == 0) KDN_RETURN_OK;
  // A temporary download fetches every file unchecked: the design tables
  // first, then the file object.
  if (m_bAddTempMode && FilesToCheck.Size() > 1 && FilesToCheck[1] == CATBaseUnknown_var(spIPdmNodeOnFileNode)) {
    FilesToCheck.RemovePosition(1);
    FilesToCheck.Append(CATBaseUnknown_var(spIPdmNodeOnFileNode));
  }
  // This call's own download: what earlier downloads of the command fetched
  // is not fetched again. The load context learns of a file only once it
  // arrived, so a file this call needs is never taken for one downloaded
  // before; a file that did not arrive fails the call before anything opens.
  m_FilesToDownload.RemoveAll();
  // On the BOM part structure the parts a file links to are not opened
  // here, whatever the user's option; a drawing's linked files come as
  // saved.
  CATListValCATUnicodeString NotDownloadedFiles;
  const HRESULT hr = DownloadAllNecessaryFiles(FilesToCheck, spIPdmNodeOnFileNode, FALSE, FALSE, FALSE, FALSE,
                                               &NotDownloadedFiles);
  if (NotDownloadedFiles.Size() > 0) {
    // The user learns here which files did not come; the call fails plainly.
    KDNScriptOrPrompt::Show(KDNMessageUtil::FileDownloadError(NotDownloadedFiles));
    CATError::CATCleanLastError();
    KDN_RETURN_FAIL;
  }
  KDN_CHECK_HR(hr, "DownloadAllNecessaryFiles");
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::ExpandDesignTableRels(const KDNIPdmNode_var& spIPdmNode,
                                          CATListValCATBaseUnknown_var* pListOfDesTablePdmObjNodes) const {
  KDN_DEBUG_SCOPE("KDNOpenCmd::ExpandDesignTableRels");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pListOfDesTablePdmObjNodes != NULL);
  pListOfDesTablePdmObjNodes->RemoveAll();
  unsigned char bUseDesignTables = FALSE;
  CATUnicodeString usRelationClassName;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usRelationClassName),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmObjNode);
  KDNSchemaRelation* pRelation = NULL;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationClassName, &pRelation, CATUnicodeString()),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  const CATUnicodeString usNone;

  if (!m_bPreventUnnecessaryExpands) {
    KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNode, ExpandInfo, NULL, pListOfDesTablePdmObjNodes, TRUE),
                 "KDNExpandUtil::ExpandRelationOnNode");
    KDN_CHECK_HR(KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs(pListOfDesTablePdmObjNodes),
                 "KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs");
    KDN_RETURN_OK;
  }

  KDN_CHECK_VAR(m_spILoadCtx);
  KDN_TRACE("load context '", m_spILoadCtx->ToString(), "'");
  CATBoolean bIsInExpansionSet = FALSE;
  HRESULT hr = m_spILoadCtx->IsInExpansionSet(spIPdmNode, usRelationClassName, ExpandInfo.UseAsLeftToRightExpand(),
                                              usNone, usNone, ExpandInfo.IsMultiExpand(), &bIsInExpansionSet,
                                              pListOfDesTablePdmObjNodes, NULL);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "m_spILoadCtx->IsInExpansionSet");
    KDNErrorUtil::ForgetError(hr);
    bIsInExpansionSet = FALSE;
  }
  if (bIsInExpansionSet) {
    KDN_TRACE("bIsInExpansionSet");
    KDN_RETURN_OK;
  }
  KDN_TRACE("!bIsInExpansionSet");
  KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNode, ExpandInfo, NULL, pListOfDesTablePdmObjNodes, TRUE),
               "KDNExpandUtil::ExpandRelationOnNode");
  // A design table the load cannot fetch is left out here, once per load,
  // and the user is told; the files it belongs to still come.
  KDN_CHECK_HR(KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs(pListOfDesTablePdmObjNodes),
               "KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs");
  hr = m_spILoadCtx->AddToExpansionSet(spIPdmNode, usRelationClassName, ExpandInfo.UseAsLeftToRightExpand(), usNone,
                                       usNone, ExpandInfo.IsMultiExpand(), *pListOfDesTablePdmObjNodes,
                                       CATListValCATBaseUnknown_var());
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "m_spILoadCtx->AddToExpansionSet");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::GiveDownloadedFileToExMapMsgToUser(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::GiveDownloadedFileToExMapMsgToUser");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  const CATUnicodeString usLabel = KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnFile));
  CATUnicodeString usPath;
  KDN_CHECK_HR(KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmNodeOnFile), &usPath),
               "KDNFileUtil::GetCatiaFileExMapPath");
  const CATUnicodeString usLine = CATUnicodeString("Downloaded file \"") + usLabel + "\" to \"" + usPath + "\".";
  KDN_CHECK_HR(KDNGlobVarsUtil::AddInformationToInfoListDialog(usLine), "KDNGlobVarsUtil::AddInformationToInfoListDialog");
  KDN_RETURN_OK;
}
