// Replacing a product instance whose document is missing (a broken link) or
// of another type than its PDM node asks for: by the exchange-folder file PDM
// has, else by a new document made in the exchange folder. The father is
// checked before anything is made; an exchange-folder file of the new
// document's name is used instead of being written over, and one holding
// another document stops the replacement.

#include "KDNSyncUtil.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtilExMapFiles.h"
#include "KDNTraceUtil.h"

namespace {

// What stands in for the instance: the file name in the exchange folder and,
// when PDM has no file, the document to make there (type, part number, and
// the PDM object whose data it takes, when there is one).
struct KDNSyncReplacement {
  CATUnicodeString usFileName;
  unsigned char bCreate = FALSE;
  CATUnicodeString usDocType;
  CATUnicodeString usPartNumber;
  KDNIPdmObjNode_var spIPdmObjNodeForDoc;
};

// A part: its main CATIA file (with or without a file in PDM), else a new
// document of the type its class names as main file.
HRESULT KDNSyncReplacementForPart(const KDNIRepNode_var& spIRepNode, KDNSyncReplacement* pReplacement) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ReplaceInstance");
  unsigned char bMainFileExists = FALSE;
  KDNIRepNode_var spIRepNodeOnMainFile;
  HRESULT hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNode, &bMainFileExists, &spIRepNodeOnMainFile,
                                                              NULL, NULL);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
  KDNIPdmNode_var spIPdmNodeOnPart;
  hr = spIRepNode->GetPdmNode(&spIPdmNodeOnPart, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNIRepNode::GetPdmNode");
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, &pReplacement->usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");

  if (!bMainFileExists || !spIRepNodeOnMainFile) {
    const KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPart);
    KDN_CHECK_VAR(spIPdmObjNodeOnPart);
    hr = KDNSchemaUtil::GetFilteredModelsForPartClassInfo(spIPdmObjNodeOnPart, &pReplacement->usDocType);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
    pReplacement->usFileName = pReplacement->usPartNumber + "." + pReplacement->usDocType;
    pReplacement->bCreate = TRUE;
    KDN_TRACE("name of new file to create in exmap:[", pReplacement->usFileName, "]");
    KDN_RETURN_OK;
  }

  hr = KDNFileUtil::GetFileName(spIRepNodeOnMainFile, &pReplacement->usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  CATUnicodeString usExtension;
  hr = KDNFileUtil::GetFileExtensionFromFileName(pReplacement->usFileName, &usExtension);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileExtensionFromFileName");
  KDNIPdmNode_var spIPdmNodeOnMainFile;
  hr = spIRepNodeOnMainFile->GetPdmNode(&spIPdmNodeOnMainFile, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNIRepNode::GetPdmNode");
  const KDNIPdmObjNode_var spIPdmObjNodeOnMainFile(spIPdmNodeOnMainFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnMainFile);
  CATUnicodeString usHasFile;
  CATBoolean bExists = FALSE;
  hr = spIPdmNodeOnMainFile->GetKdnInfoAttr("KdnHasFile", &usHasFile, FALSE, &bExists, TRUE);
  if (FAILED(hr)) {
    KDN_TRACE("GetKdnInfoAttr 'KdnHasFile' failed !");
    KDNErrorUtil::ForgetError(hr);
    usHasFile = "";
  }
  const unsigned char bHasFile = usHasFile.Compare("true") != 0;
  if (bHasFile) KDN_RETURN_OK;
  // The new document takes its properties from the part.
  const KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  pReplacement->bCreate = TRUE;
  pReplacement->spIPdmObjNodeForDoc = spIPdmObjNodeOnPart;
  if (KDNSchemaUtil::CheckForCadOwner() && spIRepNodeOnMainFile->BelongsToExternalAuthoringTool()) {
    pReplacement->usDocType = usCATPRODUCT;
    pReplacement->usFileName = pReplacement->usPartNumber + "." + usCATPRODUCT;
  } else {
    pReplacement->usDocType = usExtension;
  }
  KDN_RETURN_OK;
}

// A CATIA file node: its file, or a new document of its name when PDM has none.
HRESULT KDNSyncReplacementForFile(const KDNIRepNode_var& spIRepNode, KDNSyncReplacement* pReplacement) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ReplaceInstance");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNIRepNode::GetPdmNode");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  unsigned char bHasFile = FALSE;
  hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");
  hr = KDNFileUtil::GetFileName(spIRepNode, &pReplacement->usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  if (bHasFile) {
    // Only to tell PDM's file in the exchange folder from another document.
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &pReplacement->usPartNumber, FALSE, FALSE);
    if (FAILED(hr)) pReplacement->usPartNumber = "";
    KDNErrorUtil::ForgetError(hr);
  }
  if (bHasFile || pReplacement->usFileName.IsNull()) KDN_RETURN_OK;
  hr = KDNFileUtil::GetFileExtensionFromFileName(pReplacement->usFileName, &pReplacement->usDocType);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileExtensionFromFileName");
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &pReplacement->usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  pReplacement->bCreate = TRUE;
  pReplacement->spIPdmObjNodeForDoc = spIPdmObjNode;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSyncUtil::ReplaceInstance(KDNIRepNode_var spIRepNodeOnKdnNode, CATIProduct_var* pspIProductOnPsnNode,
                                     CATUnicodeString* pusCorrectPsnNodeType, unsigned char* pbResetBrokenLinksCalled,
                                     const CATUnicodeString* pusTargetPsnNodeType) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ReplaceInstance");
  KDN_CHECK_VAR(spIRepNodeOnKdnNode);
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_ASSERT(pusCorrectPsnNodeType != NULL);
  KDN_CHECK_ASSERT(pbResetBrokenLinksCalled != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);
  KDN_TRACE("spIRepNodeOnKdnNode:'", KDNTraceUtil::GetNodeString(spIRepNodeOnKdnNode), "', *pspIProductOnPsnNode:'",
            KDNTraceUtil::GetNodeString(*pspIProductOnPsnNode), "'");
  const KDNIPsnNode_var spIPsnNode(*pspIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  KDNIRepNode_var spIRepNode(spIRepNodeOnKdnNode);
  KDN_CHECK_VAR(spIRepNode);

  const bool bTargetType = pusTargetPsnNodeType != NULL;
  HRESULT hr = spIPsnNode->GetPsnNodeType(pusCorrectPsnNodeType, NULL, NULL, NULL);
  if (FAILED(hr)) {
    KDN_TRACE("the node type cannot be read: the instance is replaced");
    KDNErrorUtil::ForgetError(hr);
  } else if (*pusCorrectPsnNodeType != usBROKENLINK &&
             (!bTargetType || *pusCorrectPsnNodeType == *pusTargetPsnNodeType)) {
    KDN_RETURN_OK;
  } else {
    KDN_TRACE("node type '", *pusCorrectPsnNodeType, "', required '", bTargetType ? *pusTargetPsnNodeType : usBROKENLINK,
              "': the instance is replaced");
  }

  CATBoolean bIsRelation = FALSE;
  hr = spIRepNode->RepresentsPdmRelNode(&bIsRelation, NULL);
  KDN_CHECK_HR(hr, "KDNIRepNode::RepresentsPdmRelNode");
  if (bIsRelation) {
    CATListValCATBaseUnknown_var ListOfChildRepNodes;
    hr = spIRepNode->GetDirectChildren(&ListOfChildRepNodes, FALSE);
    KDN_CHECK_HR(hr, "KDNIRepNode::GetDirectChildren");
    KDN_CHECK_ASSERT(ListOfChildRepNodes.Size() == 1);
    spIRepNode = ListOfChildRepNodes[1];
    KDN_CHECK_VAR(spIRepNode);
  }

  // Without a father nothing can be replaced: asked before anything is made.
  CATIProduct_var spIProductOnFather = (*pspIProductOnPsnNode)->GetFatherProduct();
  if (!spIProductOnFather) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(*pspIProductOnPsnNode), "' has no father product, cannot be replaced!");
    KDN_RETURN_FAIL;
  }

  unsigned char bIsCatiaFileNode = FALSE;
  hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bIsCatiaFileNode);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  KDNSyncReplacement Replacement;
  hr = bIsCatiaFileNode ? KDNSyncReplacementForFile(spIRepNode, &Replacement)
                        : KDNSyncReplacementForPart(spIRepNode, &Replacement);
  if (FAILED(hr)) return hr;
  hr = KDNSyncUtilExMapFiles::CheckFileNameFromPdm(Replacement.usFileName);
  if (FAILED(hr)) return hr;

  CATIProduct_var spIProductOnNewProduct;
  if (!Replacement.bCreate && !Replacement.usPartNumber.IsNull()) {
    // PDM's file: the exchange folder's file of that name stands in only
    // when it holds the document PDM describes.
    unsigned char bExists = FALSE, bFits = FALSE;
    hr = KDNSyncUtilExMapFiles::FindExMapFile(Replacement.usFileName, Replacement.usPartNumber, &bExists, &bFits);
    KDN_CHECK_HR(hr, "KDNSyncUtilExMapFiles::FindExMapFile");
    if (bExists && !bFits) KDN_RETURN_FAIL;
  }
  if (Replacement.bCreate) {
    // The exchange folder's file of that name is the document, unless it is
    // another one: then nothing is made and nothing replaced.
    unsigned char bExists = FALSE, bFits = FALSE;
    hr = KDNSyncUtilExMapFiles::FindExMapFile(Replacement.usFileName, Replacement.usPartNumber, &bExists, &bFits);
    KDN_CHECK_HR(hr, "KDNSyncUtilExMapFiles::FindExMapFile");
    if (bExists && !bFits) KDN_RETURN_FAIL;
    if (!bExists) {
      KDN_TRACE("creating '", Replacement.usFileName, "' of type '", Replacement.usDocType, "' in the exchange folder");
      CATDocument* pNewDocument = NULL;
      hr = KDNDocUtil::CreateNewCatiaDocumentInExMap(
          Replacement.usDocType, Replacement.usFileName,
          !Replacement.spIPdmObjNodeForDoc ? NULL : &Replacement.spIPdmObjNodeForDoc, TRUE, NULL, &pNewDocument,
          &spIProductOnNewProduct);
      KDN_CHECK_HR(hr, "KDNDocUtil::CreateNewCatiaDocumentInExMap");
      KDN_CHECK_ASSERT(pNewDocument != NULL);
      if (!spIProductOnNewProduct) {
        hr = KDNDocUtil::GetDocumentRootProduct(*pNewDocument, &spIProductOnNewProduct);
        KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentRootProduct");
      }
      KDN_CHECK_VAR(spIProductOnNewProduct);
      if (spIProductOnNewProduct->GetPartNumber() != Replacement.usPartNumber) {
        // The file carries the part number too, so that a later load finds in
        // it the document PDM describes.
        spIProductOnNewProduct->SetPartNumber(Replacement.usPartNumber);
        hr = KDNDocUtil::SaveCatDocInExMap(pNewDocument);
        KDN_CHECK_HR(hr, "KDNDocUtil::SaveCatDocInExMap");
      }
    }
  }

  CATUnicodeString usExMapPath, usPath;
  hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  hr = KDNFileUtil::MakePath(usExMapPath, Replacement.usFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::MakePath");

  hr = KDNPsnTreeUtil::ReplaceProduct(spIProductOnFather, usPath, pspIProductOnPsnNode, spIProductOnNewProduct);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::ReplaceProduct");
  KDN_CHECK_VAR(*pspIProductOnPsnNode);

  hr = CheckPsnNodePartNumber(spIRepNode, pspIProductOnPsnNode, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNSyncUtil::CheckPsnNodePartNumber");
  KDNErrorUtil::ForgetError(hr);

  // The instance is replaced: a message that cannot be told does not undo it.
  hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
      KDNMessageUtil::ReplacePsnNode(*pspIProductOnPsnNode, Replacement.usFileName), TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDNErrorUtil::ForgetError(hr);

  // The type is read on the replacing instance: the replaced one has left its
  // father, and the caller goes on with the new one.
  const KDNIPsnNode_var spIPsnNodeOnNewInstance(*pspIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnNewInstance);
  hr = spIPsnNodeOnNewInstance->GetPsnNodeType(pusCorrectPsnNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNIPsnNode::GetPsnNodeType");

  const KDNIPsnNode_var spIPsnNodeOnInstance((*pspIProductOnPsnNode)->FindInstance(spIProductOnFather));
  if (!!spIPsnNodeOnInstance) KDNErrorUtil::ForgetError(spIPsnNodeOnInstance->SetOriginalInstanceName());
  KDN_RETURN_OK;
}
