// Parts of the BOM without a CAD document of their own: an empty CATProduct
// or CATPart document named after the part's CATIA part number is put into
// the exchange folder, so that the product tree can show the part. The part
// the walk starts at (the root of the load) is left to the opening of the
// root, which makes its document.
//
// A file of that name in the exchange folder (the user's work for a part
// PDM has no document for yet) or a session document of that name is never
// overwritten, saved or closed: the part keeps it. Each part is examined
// once per walk, however many BOM paths reach it.

#include <string>
#include <unordered_set>

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

HRESULT ReadSecondaryDocTypes(CATListValCATUnicodeString* pTypes) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::ReadSecondaryDocTypes");
  for (KDNCatiaFileClass FileClass : {KDN_CATIAFILECLASS_CATDRAWING, KDN_CATIAFILECLASS_RVQARCHIVE,
                                      KDN_CATIAFILECLASS_CATALOG, KDN_CATIAFILECLASS_CATPROCESS}) {
    CATUnicodeString usType;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(FileClass, &usType, nullptr, FALSE),
                 "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
    pTypes->Append(usType);
  }
  KDN_RETURN_OK;
}

// Whether one of the part's CAD-document relations leads to a document of
// its own (not a drawing, archive, catalog or process).
HRESULT HasOwnCadDocument(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart, const CATUnicodeString& usCadDocRelType,
                          const CATListValCATUnicodeString& SecondaryDocTypes, unsigned char* pbHasDocument) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::HasOwnCadDocument");
  CATListValCATBaseUnknown_var CadDocRelations;
  KDN_CHECK_HR(spIPdmObjNodeOnPart->GetRightNodes(usCadDocRelType, &CadDocRelations, nullptr, ALL_NODES, TRUE,
                                                  CATListValCATUnicodeString(), FALSE),
               "spIPdmObjNodeOnPart->GetRightNodes");
  for (int i = CadDocRelations.Size(); i >= 1; i--) {
    const KDNIPdmRelNode_var spIPdmRelNode(CadDocRelations[i]);
    if (!spIPdmRelNode) continue;
    KDNIPdmObjNode_var spIPdmObjNodeOnDocument;
    KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnDocument), "spIPdmRelNode->GetRightObject");
    KDN_CHECK_VAR(spIPdmObjNodeOnDocument);
    CATUnicodeString usClassName;
    KDN_CHECK_HR(spIPdmObjNodeOnDocument->GetClassName(&usClassName), "spIPdmObjNodeOnDocument->GetClassName");
    for (int j = 1; j <= SecondaryDocTypes.Size(); j++)
      if (usClassName == SecondaryDocTypes[j]) {
        CadDocRelations.RemovePosition(i);
        break;
      }
  }
  *pbHasDocument = CadDocRelations.Size() > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The empty document of the part, saved into the exchange folder, marked
// modified and closed; nothing when a file or a session document of its
// name is there already.
HRESULT CreateMissingChildDocument(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::CreateMissingChildDocument");
  CATUnicodeString usMainFileClass;
  KDN_CHECK_HR(KDNSchemaUtil::GetFilteredModelsForPartClassInfo(spIPdmObjNodeOnPart, &usMainFileClass),
               "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
  KDN_CHECK_ASSERT((usMainFileClass == usCATPRODUCT) || (usMainFileClass == usCATPART));
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnPart), &usPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");

  const CATUnicodeString usFileName = usPartNumber + "." + usMainFileClass;
  // A part number that is no plain file name is the server's data, not a
  // fault of the program: the user is told which name was refused.
  const HRESULT hrName = KDNFileUtil::CheckNameFromPdm(usFileName);
  if (FAILED(hrName)) return hrName;
  unsigned char bInExMap = FALSE;
  KDN_CHECK_HR(KDNFileUtil::FileExistsInExMap(usFileName, &bInExMap), "KDNFileUtil::FileExistsInExMap");
  CATDocument* pDocumentInSession = nullptr;
  const HRESULT hrInSession = KDNDocUtil::GetDocumentPtrInSession(usFileName, &pDocumentInSession);
  KDNErrorUtil::ForgetError(hrInSession);
  if (bInExMap || (SUCCEEDED(hrInSession) && pDocumentInSession)) {
    KDN_TRACE("'", usFileName, "' exists already (exchange folder: ", static_cast<int>(bInExMap),
              "), no empty document for part '", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnPart), "'");
    KDN_RETURN_OK;
  }

  CATIEditor_var spIEditorOnDocument;
  KDN_CHECK_HR_THROW(KDNDocUtil::CreateNewCatiaDocumentWindow(usMainFileClass == usCATPRODUCT ? "Product" : "Part",
                                                              usPartNumber, &spIEditorOnDocument, FALSE),
                     "KDNDocUtil::CreateNewCatiaDocumentWindow");
  KDN_CHECK_VAR(spIEditorOnDocument);
  CATFrmEditor* pFrmEditor = spIEditorOnDocument->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMap(pDocument), "KDNDocUtil::SaveCatDocInExMap");
  KDNDocUtil::SetDirty(TRUE, pDocument);
  // The new document by its editor: whatever became current meanwhile stays.
  KDN_CHECK_HR(KDNDocUtil::CloseCurrentDocument(&spIEditorOnDocument), "KDNDocUtil::CloseCurrentDocument");
  KDN_RETURN_OK;
}

}  // namespace

// What one walk needs: the two relation types, the PDM types of documents
// that are no CATIA document of the part's own, and the parts examined.
struct KDNLoadStructureCmd::MissingChildFileWalk {
  CATUnicodeString usBomRelType;
  CATUnicodeString usCadDocRelType;
  // Read at the first part the walk examines.
  bool bSecondaryDocTypesRead = false;
  CATListValCATUnicodeString SecondaryDocTypes;
  std::unordered_set<std::string> ExaminedParts;
};

HRESULT KDNLoadStructureCmd::AddMissingChildFiles(const KDNIRepNode_var& spIRepNode, MissingChildFileWalk* pWalk) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::AddMissingChildFiles");
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  KDN_CHECK_HR(GetPdmPartOfRepNode(spIRepNode, &spIPdmObjNodeOnPart), "GetPdmPartOfRepNode");
  if (!spIPdmObjNodeOnPart) KDN_RETURN_OK;
  // The first part examined is the one the walk starts at. A part on a
  // second BOM path was settled, with everything below it.
  const bool bStartPart = pWalk->ExaminedParts.empty();
  if (!pWalk->ExaminedParts.insert(spIPdmObjNodeOnPart->GetPdmKey().ConvertToStdString()).second) KDN_RETURN_OK;

  if (!pWalk->bSecondaryDocTypesRead) {
    KDN_CHECK_HR(ReadSecondaryDocTypes(&pWalk->SecondaryDocTypes), "ReadSecondaryDocTypes");
    pWalk->bSecondaryDocTypesRead = true;
  }
  unsigned char bHasDocument = FALSE;
  KDN_CHECK_HR(HasOwnCadDocument(spIPdmObjNodeOnPart, pWalk->usCadDocRelType, pWalk->SecondaryDocTypes, &bHasDocument),
               "HasOwnCadDocument");
  if (!bHasDocument) {
    // Only a BOM child gets a document: the walk ends at a part without
    // BOM parent (the root of the load, say).
    CATListValCATBaseUnknown_var BomParentRelations;
    const HRESULT hrParents = spIPdmObjNodeOnPart->GetLeftNodes(
        pWalk->usBomRelType, &BomParentRelations, nullptr, ALL_NODES, TRUE, CATListValCATUnicodeString(), FALSE);
    KDNErrorUtil::ForgetError(hrParents);
    if (FAILED(hrParents) || BomParentRelations.Size() == 0) KDN_RETURN_OK;
    // The part the load starts at gets its new document when the root is
    // opened (a file made here would stand in the way of that document).
    if (!bStartPart)
      KDN_CHECK_HR(CreateMissingChildDocument(spIPdmObjNodeOnPart), "CreateMissingChildDocument");
  }

  CATListValCATBaseUnknown_var BomRelations, ChildParts;
  KDN_CHECK_HR(spIPdmObjNodeOnPart->GetRightNodes(pWalk->usBomRelType, &BomRelations, &ChildParts, ALL_NODES, TRUE,
                                                  CATListValCATUnicodeString(), FALSE),
               "spIPdmObjNodeOnPart->GetRightNodes");
  for (int i = 1; i <= ChildParts.Size(); i++) {
    const KDNIPdmNode_var spIPdmNodeOnChild(ChildParts[i]);
    KDN_CHECK_VAR(spIPdmNodeOnChild);
    CATListValCATBaseUnknown_var ChildRepNodes;
    KDN_CHECK_HR(spIPdmNodeOnChild->GetRepNodes(&ChildRepNodes, KDNIRepNodeCont_var()),
                 "spIPdmNodeOnChild->GetRepNodes");
    if (ChildRepNodes.Size() == 0) continue;
    const KDNIRepNode_var spIRepNodeOnChild(ChildRepNodes[1]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    KDN_CHECK_HR(AddMissingChildFiles(spIRepNodeOnChild, pWalk), "AddMissingChildFileNode");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::AddMissingChildFileNode(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::AddMissingChildFileNode");
  MissingChildFileWalk Walk;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &Walk.usBomRelType),
               "KDNPdmSessionUtil::GetPdmRelationType");
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &Walk.usCadDocRelType),
               "KDNPdmSessionUtil::GetPdmRelationType");
  KDN_CHECK_HR(AddMissingChildFiles(spIRepNode, &Walk), "AddMissingChildFiles");
  KDN_RETURN_OK;
}
