// The dialog that moves a parent's sub-component relations to the version
// the user picks: the request, the answer into the graph and the registry,
// and the parent's node of the PDM window expanded again.

#include "KDNUpdateSubCmpRelsDialog.h"

#include <vector>

#include "CATErrorMacros.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCatiaFileClass.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

// Takes a version chosen in the attribute dialog, has the server move the relations to it, and
// brings the local graph in line with the reply. SetUpdateData must run first, because
// PerformAction needs both stored nodes: the parent node goes into the request, the other node is
// the one expanded afterwards. PerformAction sends the request and hands the response document to
// TakeAnswer, which updates the graph, registers CATIA files and then expands relations. The
// helpers in the unnamed namespace decide which relations those are, as a list of one or two
// entries. A failure before the request has succeeded is returned to the caller, while a later one
// becomes a warning and PerformAction still reports success.
CATImplementClass(KDNUpdateSubCmpRelsDialog, Implementation, CATDlgDialog, CATNull);

namespace {

const CATDlgStyle s_UpdateSubCmpRelsDialogStyle = 0x8040201;

// One relation to expand below the parent's node.
struct SubCmpRelsExpansion {
  CATUnicodeString usRelationName;
  CATUnicodeString usRelationshipName;
  // Stays empty in the BOM part structure, where only the two names are filled in.
  CATUnicodeString usRelationInfo;
  // TRUE only for the schema's default file-to-file relation; drawing, design-table and BOM
  // entries keep FALSE.
  unsigned char bFileToFile = FALSE;
};

// The relation of that class as the schema defines it, with its
// left-to-right relationship; the design-table relation's checks carry
// their own names.
HRESULT SubCmpRelsSchemaExpansion(const CATUnicodeString& usRelationName, bool bDesignTable,
                                  SubCmpRelsExpansion* pExpansion) {
  KDN_DEBUG_SCOPE("SubCmpRelsSchemaExpansion");
  KDNSchemaRelation* pRelation = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationName, &pRelation), "KDNSchemaUtil::GetSchemaRelationPtr");
  // The lookup can succeed and still leave the pointer null, so the pointer is tested apart from
  // the HRESULT. The flag bDesignTable affects nothing but the text of the two assertions.
  if (!pRelation)
    return KDNErrorUtil::AssertionFailedReturn(bDesignTable ? "pDTRelation != NULL" : "pRelation != NULL", __FILE__,
                                               __LINE__);
  const KDNSchemaRelationship* pLeftToRightRelship = pRelation->GetLeftToRightRelationshipPtr();
  if (!pLeftToRightRelship)
    return KDNErrorUtil::AssertionFailedReturn(
        bDesignTable ? "pLeftToRightRelshipOnDT != NULL" : "pLeftToRightRelship != NULL", __FILE__, __LINE__);
  // The output is written only after both pointers have passed their checks, so a failed lookup
  // leaves the caller's entry as it was.
  pExpansion->usRelationName = usRelationName;
  pExpansion->usRelationshipName = pLeftToRightRelship->GetName();
  pExpansion->usRelationInfo = pRelation->GetInfo();
  pExpansion->bFileToFile = FALSE;
  KDN_RETURN_OK;
}

// The relations to expand: the first relation of the answer in the BOM part
// structure; else by the parent's class, with the design-table relation
// when the session uses design tables.
HRESULT SubCmpRelsExpansions(const KDNIRepNode_var& spIRepNodeToUpdate,
                             const CATListValCATBaseUnknown_var& ReadRelationNodes,
                             std::vector<SubCmpRelsExpansion>* pExpansions) {
  KDN_DEBUG_SCOPE("SubCmpRelsExpansions");
  SubCmpRelsExpansion Main;
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    // An answer without relations is an error in this mode, since the relation name can come from
    // nowhere else. TakeAnswer therefore has to fill the list through UpdatePdmGraph before it
    // calls this function.
    KDN_CHECK_ASSERT(ReadRelationNodes.Size() > 0);
    // CATIA lists count from 1, so this is the first element.
    const KDNIPdmRelNode_var spIPdmRelNode(ReadRelationNodes[1]);
    KDN_CHECK_VAR(spIPdmRelNode);
    CATUnicodeString usRelName;
    KDN_CHECK_HR(spIPdmRelNode->GetRelationAttr(&usRelName, nullptr), "spIPdmRelNode->GetRelationAttr");
    KDN_CHECK_ASSERT(usRelName.GetLengthInChar() > 0);
    KDNSchemaRelation* pSchemaRelation = nullptr;
    // The schema relation is looked up from the node itself here, not from a class name as in
    // SubCmpRelsSchemaExpansion.
    KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(spIPdmRelNode, &pSchemaRelation),
                 "KDNSchemaUtil::GetSchemaRelationPtr");
    KDN_CHECK_ASSERT(pSchemaRelation != NULL);
    const KDNSchemaRelationship* pLeftToRightRelationship = pSchemaRelation->GetLeftToRightRelationshipPtr();
    KDN_CHECK_ASSERT(pLeftToRightRelationship != NULL);
    Main.usRelationName = usRelName;
    Main.usRelationshipName = pLeftToRightRelationship->GetName();
    pExpansions->push_back(Main);
    // Returning here means the BOM part structure yields exactly one entry, and the design-table
    // setting is not consulted.
    KDN_RETURN_OK;
  }

  CATUnicodeString usClassName;
  KDN_CHECK_HR(spIRepNodeToUpdate->GetPdmNodeClassName(&usClassName), "spIRepNodeToUpdate->GetPdmNodeClassName");
  unsigned char bIsDrawing = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClassName, &bIsDrawing),
               "KDNPdmSessionUtil::IsCatiaFileClass");
  // A drawing parent uses the relation type configured for document to drawing; every other class
  // falls back to the schema's default file-to-file relation.
  if (bIsDrawing) {
    CATUnicodeString usRelationName;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_TO_DRW, &usRelationName),
                 "KDNPdmSessionUtil::GetPdmRelationType");
    KDN_CHECK_HR(SubCmpRelsSchemaExpansion(usRelationName, false, &Main), "SubCmpRelsSchemaExpansion");
  } else {
    KDN_CHECK_HR(KDNSchemaUtil::GetDefaultFileToFileRelationInfo(&Main.usRelationName, &Main.usRelationshipName,
                                                                 &Main.usRelationInfo),
                 "KDNSchemaUtil::GetDefaultFileToFileRelationInfo");
    Main.bFileToFile = TRUE;
  }
  // The main relation goes in first, so it is expanded before the design-table one. A drawing
  // parent in a session with design tables gives two entries, both with bFileToFile FALSE; without
  // design tables it gives one.
  pExpansions->push_back(Main);

  unsigned char bUseDesignTables = FALSE;
  CATUnicodeString usDesignTableRelation;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usDesignTableRelation),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  if (bUseDesignTables) {
    SubCmpRelsExpansion DesignTable;
    KDN_CHECK_HR(SubCmpRelsSchemaExpansion(usDesignTableRelation, true, &DesignTable),
                 "SubCmpRelsSchemaExpansion");
    pExpansions->push_back(DesignTable);
  }
  KDN_RETURN_OK;
}

}  // namespace

// The base class gets an empty update context; the data for the request arrives later through
// SetUpdateData.
KDNUpdateSubCmpRelsDialog::KDNUpdateSubCmpRelsDialog()
    : KDNAttrsDialog("KDNUpdateSubCmpRelsDialog", KDNIPdmUpdCtx_var(), s_UpdateSubCmpRelsDialogStyle) {}

KDNUpdateSubCmpRelsDialog::~KDNUpdateSubCmpRelsDialog() {
  KDN_TRACE_LINE("KDNUpdateSubCmpRelsDialog::~KDNUpdateSubCmpRelsDialog");
  m_spIPdmNodeOnParent = NULL_var;
  m_spIRepNodeToUpdate = NULL_var;
}

// Maps a level in the class hierarchy to the name of its message catalogue. Levels 0 and 1 are
// answered here, and higher ones go to CATDlgDialog with the two handled levels taken off: level 2
// asks it for its level 0, level 3 for its level 1.
CATString KDNUpdateSubCmpRelsDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNUpdateSubCmpRelsDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// Both nodes are checked before anything is stored, so a call with a null node leaves the earlier
// data in place. The part number is taken unchecked and may be empty.
HRESULT KDNUpdateSubCmpRelsDialog::SetUpdateData(const KDNIPdmNode_var& spIPdmNodeOnParent,
                                                 const CATUnicodeString& usSubCmpPartNumber,
                                                 const KDNIRepNode_var& spIRepNodeToUpdate) {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsDialog::SetUpdateData");
  KDN_CHECK_VAR(spIPdmNodeOnParent);
  KDN_CHECK_VAR(spIRepNodeToUpdate);
  m_spIPdmNodeOnParent = spIPdmNodeOnParent;
  m_usSubCmpPartNumber = usSubCmpPartNumber;
  m_spIRepNodeToUpdate = spIRepNodeToUpdate;
  KDN_RETURN_OK;
}

HRESULT KDNUpdateSubCmpRelsDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                                 const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                                 unsigned char*, void*) {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsDialog::PerformAction");
  // The loop below uses one index for both lists, so they must be equally long.
  KDN_CHECK_ASSERT(AttrNamesList.Size() == AttrValuesList.Size());
  CATUnicodeString usVersion;
  for (int i = 1; i <= AttrNamesList.Size(); i++) {
    // Only the version attribute matters here; other attributes and entries without a value
    // container are skipped. If none matches, usVersion stays empty and is sent that way; if
    // several match, the last one read wins.
    if (AttrNamesList[i] != "KdnVersionsOfObject" || !AttrValuesList[i]) continue;
    KDN_CHECK_HR(AttrValuesList[i]->GetAttributeValue(&usVersion), "GetAttributeValue");
  }
  KDN_TRACE("version '", usVersion, "' for part number '", m_usSubCmpPartNumber, "'");

  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  KDN_CHECK_VAR(m_spIPdmNodeOnParent);
  // This node is not part of the request and is first used in TakeAnswer. Checking it here makes a
  // dialog without its data fail before the server changes anything.
  KDN_CHECK_VAR(m_spIRepNodeToUpdate);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServices->UpdateSubCmpRels(CATBaseUnknown_var(m_spIPdmNodeOnParent),
                                                          &spIDOMDocumentOnResponse, m_usSubCmpPartNumber, usVersion),
               "spICommunicationServices->UpdateSubCmpRels");

  // The server has changed the relations: what fails from here on is told
  // in the information list, and the dialog closes all the same.
  const HRESULT hr = TakeAnswer(spIDOMDocumentOnResponse);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "TakeAnswer");
    CATError* pError = CATError::CATGetLastError(hr);
    // The text is copied out before the error object is released. Without an error object, the
    // bare step name serves as the message.
    const CATUnicodeString usMessage = pError ? KDNErrorUtil::UserText(pError) : CATUnicodeString("TakeAnswer");
    if (pError) pError->Release();
    // The failure has been turned into a message by now, so the last error is cleared and does not
    // linger after a call that returns success.
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddWarningToInfoListDialog(usMessage),
                       "KDNGlobVarsUtil::AddWarningToInfoListDialog");
  }
  // Runs after success as well, so entries already waiting in the list are shown too. A failure
  // here is only traced.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

// The order matters: the graph update fills both node lists, the object nodes feed the load
// manager, and the relation nodes may decide what is expanded. A failing step ends the method, and
// the steps before it are not undone.
HRESULT KDNUpdateSubCmpRelsDialog::TakeAnswer(const CATIDOMDocument_var& spIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsDialog::TakeAnswer");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, &ReadRelationNodes,
                                              "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  for (int i = 1; i <= ReadObjectNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(ReadObjectNodes[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode),
                 "KDNPdmGraphUtil::IsCatiaFileNode");
    // Object nodes that are not CATIA files stay in the graph but are not registered with the load
    // manager.
    if (!bIsCatiaFileNode) continue;
    KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(spIPdmObjNode), nullptr, CATUnicodeString(),
                                                      NULL_var, nullptr),
                 "g_KDNLoadManager.AddCatiaFilePdmItem");
  }
  CATUnicodeString usReturnString;
  KDN_CHECK_HR(KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentOnResponse, &usReturnString),
               "KDNXmlUtil::GetPdmResponseReturnString");

  std::vector<SubCmpRelsExpansion> Expansions;
  KDN_CHECK_HR(SubCmpRelsExpansions(m_spIRepNodeToUpdate, ReadRelationNodes, &Expansions), "SubCmpRelsExpansions");
  // Each relation is expanded from left to right on the node given to SetUpdateData, not on the
  // parent node sent with the request. If the first expansion fails, the second is not tried.
  for (const SubCmpRelsExpansion& Expansion : Expansions) {
    CATUnicodeString usExpandReturn;
    KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(m_spIRepNodeToUpdate, Expansion.usRelationName,
                                                     Expansion.usRelationshipName, usLEFT_TO_RIGHT,
                                                     Expansion.bFileToFile, CATUnicodeString(),
                                                     Expansion.usRelationInfo, CATUnicodeString(), &usExpandReturn,
                                                     nullptr, nullptr),
                 "KDNExpandUtil::ExpandRelationOnNode");
  }
  KDN_RETURN_OK;
}
