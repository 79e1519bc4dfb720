// The attribute dialog of a new PDM object: the direct creations of its OK
// outside a synchronisation (a relation, an item, a CATIA document), the
// instance name of a new relation and the query for a PDM template file.

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIModelEvents.h"
#include "CATIProduct.h"
#include "CATIRedrawEvent.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATFrmLayout.h"
#include "CATModify.h"
#include "CATPathUtil.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCacheModeUtil.h"
#include "KDNCatiaFileClass.h"
#include "KDNCommUtil.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNCreateUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogObjContainer.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialAttrType.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdatePdmData.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// What a new CATIA document of one file class is made of.
struct CcaDocumentKind {
  // PerformCreate asks the PDM session whether the dialog's class belongs to this file class.
  // CreateCatiaDocument compares it with the drawing value to skip the product steps.
  KDNCatiaFileClass FileClass;
  // Tag of the form field whose value is the template file to copy. It is read only when the
  // schema configures templates for this kind.
  const char* pcTemplateFieldTag;
  // Appended to the part number as it stands, so the dot belongs to the value: "P100" becomes
  // "P100.CATPart".
  const char* pcExtension;
  // Document type for a blank document; a copied template does not need it.
  const char* pcDocType;
};

// The order of the rows is a contract. PerformCreate hands the row index on as iKind, and
// CreateCatiaDocument uses the same index for the default templates, which it fetches in the order
// part, product, drawing. The loops and the range check also carry the literal 3, so a new row
// means changing those places together.
const CcaDocumentKind s_CcaDocumentKinds[] = {
    {KDN_CATIAFILECLASS_CATPART, "CatPrtTemplateListAttr", ".CATPart", "Part"},
    {KDN_CATIAFILECLASS_CATPRODUCT, "CatPrdTemplateListAttr", ".CATProduct", "Product"},
    {KDN_CATIAFILECLASS_CATDRAWING, "CatDrwTemplateListAttr", ".CATDrawing", "Drawing"},
};

// The session's name of the PDM attribute that holds the instance name;
// empty when the server has none.
CATUnicodeString CcaInstanceNameAttribute() {
  CATUnicodeString usAttrName;
  const HRESULT hr =
      KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_FIRST, &usAttrName, TRUE);
  // A failed lookup is treated like a server without such an attribute. Both callers take the
  // empty string as "no instance name to handle" and go on without an error.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return CATUnicodeString();
  }
  return usAttrName;
}

// The left object's PDM object node.
HRESULT CcaLeftPdmObjNode(const KDNIRepNode_var& spIRepNodeOnLeftObject, KDNIPdmObjNode_var* pspIPdmObjNode) {
  // The caller's handle is written only after both steps have succeeded, so it keeps its old
  // content on failure.
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNodeOnLeftObject->GetPdmNode(&spIPdmNode, TRUE, nullptr), "m_spIRepNodeOnLeftObject->GetPdmNode");
  // Building a handle of another interface queries the node for it and leaves the handle null when
  // the node does not support it. The check below therefore also catches a left node that is no
  // PDM object.
  KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnLeftObject);
  *pspIPdmObjNode = spIPdmObjNodeOnLeftObject;
  KDN_RETURN_OK;
}

// A part number that becomes a file name of the exchange folder: one path
// component of the characters a part number may hold, with no file and no
// session document of that name; otherwise the error to show.
HRESULT CcaCheckNewFileName(const CATUnicodeString& usPartNumber, const CATUnicodeString& usFileName,
                            CATUnicodeString* pusExMapFilePath) {
  // The tests run from cheap to costly: the name itself, then the session, then the disk. The path
  // is built only from a name that passed the first test, and the caller reuses that path to open
  // the document.
  KDN_DEBUG_SCOPE("CcaCheckNewFileName");
  CATBoolean bInvalid = FALSE;
  KDN_CHECK_HR(KDNStringUtil::CheckForInvalidCharacters(usPartNumber, &bInvalid),
               "KDNStringUtil::CheckForInvalidCharacters");
  // The character test sees the part number, the path test the whole file name. The empty part
  // number needs its own test, because it would still give a non-empty file name such as
  // ".CATPart".
  if (bInvalid || usPartNumber == "" || !CATIsSinglePathComponent(usFileName))
    KDN_RETURN_ERROR(KDNMessageUtil::PartNumberNotSupported(usPartNumber));
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usFileName, pusExMapFilePath), "KDNFileUtil::CreateExMapFilePath");
  // A document of that name in the session: known to PDM, or another
  // document the new one would stand in for.
  CATDocument* pDocInSession = nullptr;
  // A lookup that fails counts as "no such document in the session", so its error is dropped and
  // the disk test below still decides.
  const HRESULT hrFind = KDNDocUtil::GetDocumentPtrInSession(*pusExMapFilePath, &pDocInSession);
  KDNErrorUtil::ForgetError(hrFind);
  if (SUCCEEDED(hrFind) && pDocInSession) {
    CATIProduct_var spIProductOnDocRoot;
    // Finding no root product is no error here. Such a document cannot be asked for its PDM link
    // and ends in the general "file already exists" answer below.
    const HRESULT hrRoot = KDNDocUtil::GetDocumentRootProduct(*pDocInSession, &spIProductOnDocRoot);
    KDNErrorUtil::ForgetError(hrRoot);
    if (SUCCEEDED(hrRoot) && !!spIProductOnDocRoot) {
      KDNILinkToKdn_var spILinkToKdnOnDocRoot(spIProductOnDocRoot);
      KDN_CHECK_VAR(spILinkToKdnOnDocRoot);
      CATBoolean bExist = FALSE;
      // This question only selects the message. A linked document is reported as existing in PDM,
      // any other as a name already taken; the new document is refused in both cases.
      KDN_CHECK_HR(spILinkToKdnOnDocRoot->CorrespondingPdmNodesExist(&bExist, nullptr, nullptr, nullptr),
                   "spILinkToKdnOnDocRoot->CorrespondingPdmNodesExist");
      if (bExist) KDN_RETURN_ERROR(KDNMessageUtil::ObjectAlreadyExistsInPdm(usPartNumber));
    }
    // Reached for every session document found under this path that was not already refused as
    // known to PDM, whether or not a file for it lies on disk. The disk test alone would not
    // notice a document that exists only in the session.
    KDN_RETURN_ERROR(KDNMessageUtil::FileAlreadyExistsInExMapError(usFileName));
  }
  // Nothing in the exchange folder is replaced by a new document.
  unsigned char bExists = FALSE;
  // Covers the opposite case: a file in the exchange folder that is not loaded in the session.
  KDN_CHECK_HR(KDNFileUtil::FileExists(*pusExMapFilePath, &bExists), "KDNFileUtil::FileExists");
  if (bExists) KDN_RETURN_ERROR(KDNMessageUtil::FileAlreadyExistsInExMapError(usFileName));
  KDN_RETURN_OK;
}

// The label of the form's file-name field (its attribute name when it has
// no display name of its own).
CATUnicodeString CcaFileNameFieldLabel(KDNFormAttrListCont* pFormAttrListCont) {
  CATListPtrKDNDialogElementContainer Fields;
  const HRESULT hr = pFormAttrListCont->GetSpecialDialogElements(KDN_SPECIALATTR_FILENAME, TRUE, &Fields, "", FALSE);
  KDNErrorUtil::ForgetError(hr);
  // CATIA lists count from 1, so Fields[1] is the first match, and the size has to be tested
  // before it is read. Without a field the label is empty and the message names none.
  if (FAILED(hr) || Fields.Size() == 0 || !Fields[1]) return CATUnicodeString();
  const CATUnicodeString usLabel = Fields[1]->GetDisplayName();
  return usLabel != "" ? usLabel : Fields[1]->GetName();
}

// The template key of a new document goes with the registration that
// follows its creation only: any other way out forgets it.
struct CcaTemplateKeyGuard {
  // Starts disarmed, so that ways out before a key was set do not clear anything. It is armed
  // right after the key is set and disarmed once the update run has been executed.
  bool bArmed = false;
  // As a destructor this runs on each early return as well as when an exception leaves the scope,
  // so the steps after the arming need no clean-up of their own.
  ~CcaTemplateKeyGuard() {
    if (bArmed) KDNGlobVarsUtil::ClearCreateFromTemplateInfo();
  }
};


}  // namespace

// Chooses the road for the dialog's OK. A running synchronisation goes first, then a relation,
// then a CATIA document if the class is one of the three file classes, and otherwise a plain PDM
// item. The order matters, because the later branches rely on the earlier cases having returned.
HRESULT KDNCreateClassAttrsDialog::PerformCreate(const CATListValCATUnicodeString& AttrNamesList,
                                                 const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                                 unsigned char* pbContinueProcessing,
                                                 unsigned char* pOriginalContinueProcessingFailed) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::PerformCreate");
  // The flag is cleared before any branch is taken, so the caller reads a defined value on each
  // road past this check. Of the branches, only the synchronisation answer receives the pointer
  // and can set it.
  KDN_CHECK_ASSERT(pOriginalContinueProcessingFailed != NULL);
  *pOriginalContinueProcessingFailed = FALSE;
  // The run is continued so that it reports its own failures (messages,
  // update dialog): a continuation that left them to this dialog would
  // lose them on the road where another part gets its dialog again.
  (void)pbContinueProcessing;
  // The main drawing-link file the form names, for the registration.
  const HRESULT hrLink = SetMainDrawingLinkInformation(m_pFormAttrListCont);
  // A failure here is traced and forgotten: the drawing link is additional information and does
  // not stop the creation.
  if (FAILED(hrLink)) {
    KDN_CHECK_HR_TRACE(hrLink, "SetMainDrawingLinkInformation");
    KDNErrorUtil::ForgetError(hrLink);
  }
  // During a synchronisation the answer goes back to the manager.
  if (!!m_spISynchronizePartManager) return PerformSyncAnswer(AttrNamesList, AttrValuesList, pOriginalContinueProcessingFailed);
  // The request's payload and the communication component come first, on
  // every road: a creation type the dialog does not know is refused after.
  KDNDialogObjContainer DialogObjectContainer;
  // Names and values are parallel lists: the value at position i belongs to the name at position
  // i.
  DialogObjectContainer.SetAttributeNamesList(AttrNamesList);
  DialogObjectContainer.SetAttributeValuesList(AttrValuesList);
  KDN_CHECK_HR(DialogObjectContainer.SetClass(m_usInternalClassName), "DialogObjectContainer.SetClass");
  // Of the roads below only CreateItem receives this component. The template download and the
  // template query each fetch their own.
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  // Past this check just two types are left, so everything after the relation branch can assume
  // CREATE_OBJECT.
  KDN_CHECK_ASSERT((m_CreationType == CREATE_OBJECT) || (m_CreationType == CREATE_RELATION));
  if (m_CreationType == CREATE_RELATION) return CreateRelation(AttrNamesList, AttrValuesList);
  // All three tests before the first answer is used.
  unsigned char bIsFileClass[3] = {FALSE, FALSE, FALSE};
  // A test that fails for a later kind stops the creation even if an earlier kind already matched,
  // so no document is begun on incomplete answers.
  for (int i = 0; i < 3; i++)
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(s_CcaDocumentKinds[i].FileClass, m_usInternalClassName,
                                                     &bIsFileClass[i]),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
  // The first match in table order wins. With the answers {FALSE, TRUE, FALSE} the call is
  // CreateCatiaDocument(1), which makes a .CATProduct.
  for (int i = 0; i < 3; i++)
    if (bIsFileClass[i]) return CreateCatiaDocument(i);
  return CreateItem(DialogObjectContainer, spICommunicationServicesOnComm);
}

// Creates the relation between the left and the right object of the dialog. The instance name is
// checked first, then embedded attribute names are replaced, and only then is the relation created
// and the tree display updated.
HRESULT KDNCreateClassAttrsDialog::CreateRelation(const CATListValCATUnicodeString& AttrNamesList,
                                                  const CATListPtrKDNAttributeValuesContainer& AttrValuesList) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CreateRelation");
  CATRawCollPV AttrValueContainers;
  // Only the pointers are copied, because the name check takes an untyped collection. The
  // containers still belong to the caller's list, and nothing is freed here.
  for (int i = 1; i <= AttrValuesList.Size(); i++) AttrValueContainers.Append(AttrValuesList[i]);
  // Has to run on the original names: it looks for the session's instance name attribute, which
  // might no longer be found once embedded names have replaced entries.
  KDN_CHECK_HR(CheckInstanceNameIfPossible(AttrNamesList, AttrValueContainers), "CheckInstanceNameIfPossible");
  // The caller's list is const and the replacement works in place, hence the copy. Its length
  // stays the same, so the names still line up with the values.
  CATListValCATUnicodeString RelationAttrNames = AttrNamesList;
  KDN_CHECK_HR(CheckForEmbeddedAttributes(AttrValuesList, &RelationAttrNames), "CheckForEmbeddedAttributes");
  KDNDialogAttributeList CreateRelationDialogAttrs;
  KDN_CHECK_HR(CreateRelationDialogAttrs.SetList(RelationAttrNames, AttrValuesList), "CreateRelationDialogAttrs.SetList");
  // The instance node member is passed by address, so the call can replace the handle this dialog
  // holds.
  KDN_CHECK_HR(KDNRepTreeUtil::CreateRelationAndUpdateRep(m_usInternalClassName, m_spIRepNodeOnLeftObject,
                                                          m_spIRepNodeOnRightObject, &m_spIProductOnPsnInstanceNode,
                                                          m_PdmNodesForCopyPosition, CreateRelationDialogAttrs),
               "KDNRepTreeUtil::CreateRelationAndUpdateRep");
  KDN_CHECK_HR(KDNCacheModeUtil::CheckCatiaPropertiesAfterSync(), "KDNCacheModeUtil::CheckCatiaPropertiesAfterSync");
  KDN_RETURN_OK;
}

// Has the server create the item, turns the response into nodes of the result window and takes the
// new object from there. If the object is a CATIA file node, its file is created and uploaded
// before the dialog is told of the item.
HRESULT KDNCreateClassAttrsDialog::CreateItem(const KDNDialogObjContainer& DialogObjectContainer,
                                              const KDNICommunicationServices_var& spICommunicationServicesOnComm) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CreateItem");
  // PerformCreate tested only the result code of fetching the component, not the handle itself, so
  // a null handle is caught here.
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServicesOnComm->CreateItem(DialogObjectContainer, &spIDOMDocumentOnResponse,
                                                          CATIProduct_var(), CATUnicodeString(), nullptr),
               "spICommunicationServicesOnComm->CreateItem");
  CATListValCATBaseUnknown_var NewRelRepNodes, NewObjectRepNodes;
  // Relations and objects come back in separate lists. Only the object list decides below whether
  // the creation succeeded.
  KDN_CHECK_HR(KDNUserInterfaceUtil::ShowResultInWindow(spIDOMDocumentOnResponse, true, true, true, false,
                                                        &NewRelRepNodes, &NewObjectRepNodes),
               "KDNUserInterfaceUtil::ShowResultInWindow");
  // No new object means the creation did not work, and the user gets a message naming the class.
  // More than one is an assertion instead, since the steps below handle exactly one node.
  if (NewObjectRepNodes.Size() == 0) KDN_RETURN_ERROR(KDNMessageUtil::CouldNotCreatePdmObject(m_usInternalClassName));
  KDN_CHECK_ASSERT(NewObjectRepNodes.Size() == 1);
  KDNIRepNode_var spIRepNodeOnObjNode(NewObjectRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnObjNode);
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNodeOnObjNode->GetPdmNode(&spIPdmNode, 1, nullptr), "spIRepNodeOnObjNode->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnNewlyCreatedNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnNewlyCreatedNode);
  CATBoolean bIsCatiaFileNode = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnNewlyCreatedNode, &bIsCatiaFileNode),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  // Done before ItemCreated, so that a failed upload leaves the method without reporting the item
  // as created.
  if (bIsCatiaFileNode)
    KDN_CHECK_HR(KDNCreateUtil::CreateAndUploadCatiaFile(spIPdmObjNodeOnNewlyCreatedNode),
                 "KDNCreateUtil::CreateAndUploadCatiaFile");
  ItemCreated(spIPdmObjNodeOnNewlyCreatedNode);
  KDN_RETURN_OK;
}

// Makes the file in the exchange folder, either blank or as a copy of a template, opens it, gives
// it part number and PDM class, and starts the update run that registers it. Name checks come
// before any file is written. A drawing has no root product here and skips the product steps.
HRESULT KDNCreateClassAttrsDialog::CreateCatiaDocument(int iKind) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CreateCatiaDocument");
  // The index reads both the table of kinds and the local array of default templates, which have
  // three entries each.
  KDN_CHECK_ASSERT(iKind >= 0 && iKind < 3);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  const CcaDocumentKind& Kind = s_CcaDocumentKinds[iKind];
  // Decides on two things below: whether there is a root product to work on, and whether the
  // document may be inserted in the selected context.
  const bool bPartOrProduct = Kind.FileClass != KDN_CATIAFILECLASS_CATDRAWING;
  KDN_TRACE("is CATPart, CATProduct, CATDrawing class -> starting template creation");
  CATUnicodeString usLoadFrom, usDefaultTemplate[3];
  KDN_CHECK_HR(KDNSchemaUtil::GetTemplateFileInformation(&usLoadFrom, &usDefaultTemplate[0], &usDefaultTemplate[1],
                                                          &usDefaultTemplate[2]),
               "KDNSchemaUtil::GetTemplateFileInformation");
  // The default template only acts as a switch for this kind; the file that is copied is named by
  // the form field read next. With a load location but no default for drawings, a new drawing
  // starts blank.
  bool bUseTemplate = usLoadFrom != "" && usDefaultTemplate[iKind] != "";
  CATUnicodeString usTemplateFileName;
  if (bUseTemplate) {
    const HRESULT hr = m_pFormAttrListCont->GetKdnAttrInfoDialogElementValue(Kind.pcTemplateFieldTag, &usTemplateFileName);
    KDNErrorUtil::ForgetError(hr);
    // A form without the template field, or with nothing chosen in it, is no error: the document
    // is created blank.
    if (FAILED(hr) || usTemplateFileName == "") bUseTemplate = false;
  }
  // The new document is named after the form's file name, else the next
  // temporary part number.
  CATUnicodeString usPartNumber;
  // Two cases must be kept apart. If the form yields no such value at all, the call fails and a
  // temporary number is taken; if the field is there but empty, the creation is refused with a
  // message.
  const HRESULT hrName = m_pFormAttrListCont->GetSpecialDialogElementValue(KDN_SPECIALATTR_FILENAME, &usPartNumber);
  if (FAILED(hrName)) {
    KDNErrorUtil::ForgetError(hrName);
    usPartNumber = KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(TRUE);
  } else if (usPartNumber == "") {
    // A file-name field left empty names no document: the user is told
    // which field waits for the name.
    KDN_RETURN_ERROR(KDNMessageUtil::RequiredAttributeNotSetWarning(CcaFileNameFieldLabel(m_pFormAttrListCont)));
  }
  // For example "P100" with kind 1 gives "P100.CATProduct". The part number without extension is
  // kept, because it is set on the root product later.
  const CATUnicodeString usFileName = usPartNumber + Kind.pcExtension;
  CATUnicodeString usExMapFilePath;
  // Stands before the first creation, copy or download, so a refused name leaves nothing behind in
  // the exchange folder. It also delivers the full path used for opening.
  KDN_CHECK_HR(CcaCheckNewFileName(usPartNumber, usFileName, &usExMapFilePath), "CcaCheckNewFileName");

  // Declared at method level and not inside the template branch, so that it also covers the
  // opening, the checks and the update run below.
  CcaTemplateKeyGuard TemplateKey;
  if (!bUseTemplate) {
    KDN_TRACE("KDNCreateClassAttrsDialog::PerformCreate -> creating a new file, not using CATIA file template");
    KDN_CHECK_HR(KDNDocUtil::CreateNewCatiaDocumentInExMap(Kind.pcDocType, usFileName, nullptr, TRUE, nullptr, nullptr,
                                                           nullptr),
                 "KDNDocUtil::CreateNewCatiaDocumentInExMap");
  } else {
    KDN_TRACE("KDNCreateClassAttrsDialog::PerformCreate -> using CATIA file template");
    // The load location has two meanings: "PDM" sends the search to the server, any other value is
    // handed to the copy as the source folder.
    if (usLoadFrom != "PDM") {
      KDN_CHECK_HR(KDNFileUtil::CopyTemplateFileToExMap(usLoadFrom, usTemplateFileName, usFileName, nullptr),
                   "KDNFileUtil::CopyTemplateFileToExMap");
    } else {
      KDNIPdmNode_var spIPdmNodeOnTemplate;
      KDN_CHECK_HR(QueryForTemplateFile(usTemplateFileName, &spIPdmNodeOnTemplate), "QueryForTemplateFile");
      KDNICommunicationServices_var spICommunicationServicesOnComm2;
      KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm2), "KDNCommUtil::GetCommComponent");
      KDN_CHECK_VAR(spICommunicationServicesOnComm2);
      // The template itself lands in the exchange folder, which is why the copy below takes that
      // folder as its source as well as its target.
      KDN_CHECK_HR(spICommunicationServicesOnComm2->DownloadWithClientFileTransceiver(spIPdmNodeOnTemplate, FALSE),
                   "spICommunicationServicesOnComm2->DownloadWithClientFileTransceiver");
      CATUnicodeString usExMapPath;
      KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
      // The download may have brought a file of the new name: it stays.
      unsigned char bTargetExists = FALSE;
      // The first name check ran before the download and cannot cover it. Example: the template
      // "Base.CATPart" chosen with the file name "Base" passes the first check, but after the
      // download source and target are the same file.
      KDN_CHECK_HR(KDNFileUtil::FileExists(usExMapFilePath, &bTargetExists), "KDNFileUtil::FileExists");
      if (bTargetExists) KDN_RETURN_ERROR(KDNMessageUtil::FileAlreadyExistsInExMapError(usFileName));
      KDN_CHECK_HR(KDNGlobVarsUtil::SetCreateFromTemplate(spIPdmNodeOnTemplate), "KDNGlobVarsUtil::SetCreateFromTemplate");
      // Armed only once the key is really set. From here on a failing copy, a refused document or
      // a skipped update run clears the key again.
      TemplateKey.bArmed = true;
      KDN_CHECK_HR(KDNFileUtil::CopyTemplateFileToExMap(usExMapPath, usTemplateFileName, usFileName, nullptr),
                   "KDNFileUtil::CopyTemplateFileToExMap");
    }
    // The copy is opened in CATIA's session.
    CATSession* pSession = nullptr;
    KDN_CHECK_HR(KDNDocUtil::GetSessionPtr(&pSession), "KDNDocUtil::GetSessionPtr");
  }

  // Opened in its own window, or without one below the context product.
  CATIEditor_var spIEditor;
  CATDocument* pDoc = nullptr;
  // A drawing is not placed below a product, so it gets its own window even when a context product
  // is selected.
  const bool bInsertInContext = !!m_spIProductOnSelectedContext && bPartOrProduct;
  if (!bInsertInContext) {
    // The two branches work in opposite directions: here the editor comes first and yields the
    // document, below the document is loaded first and yields the editor. Both must leave
    // spIEditor and pDoc set for the steps that follow.
    KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(usExMapFilePath, &spIEditor, nullptr, FALSE, FALSE),
                 "KDNDocUtil::OpenDocumentInNewWindow");
    KDN_CHECK_HR(KDNDocUtil::GetDocumentPtr(spIEditor, &pDoc), "KDNDocUtil::GetDocumentPtr");
  } else {
    KDN_CHECK_HR(CATDocumentServices::OpenDocument(usExMapFilePath, pDoc, FALSE), "CATDocumentServices::OpenDocument");
    KDN_CHECK_ASSERT(pDoc != NULL);
    CATIEditor* pIEditor = nullptr;
    // QueryInterface hands over a reference that this method owns. The handle takes its own
    // reference on assignment, and only then is the raw one released; the other order could drop
    // the last reference too early.
    KDN_CHECK_HR(pDoc->QueryInterface(IID_CATIEditor, reinterpret_cast<void**>(&pIEditor)), "pDoc->QueryInterface");
    KDN_CHECK_ASSERT(pIEditor != NULL);
    spIEditor = pIEditor;
    pIEditor->Release();
  }
  KDNDocUtil::SetDirty(TRUE, pDoc);

  // Stays null for a drawing, and the update manager below is then created without a root product.
  CATIProduct_var spIProductOnDocumentRoot;
  if (bPartOrProduct) {
    KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditor, &spIProductOnDocumentRoot),
                 "KDNDocUtil::GetRootProductFromEditor");
    KDNIPsnNode_var spIPsnNodeOnDocumentRoot(spIProductOnDocumentRoot);
    KDN_CHECK_VAR(spIPsnNodeOnDocumentRoot);
    // Only traced on failure: a part number that cannot be set does not end the creation. The last
    // CATIA error is cleared right after, so that it is not taken for the error of a later step.
    KDN_CHECK_HR_TRACE(spIPsnNodeOnDocumentRoot->SetCatiaPartNumber(usPartNumber, FALSE),
                       "spIPsnNodeOnDocumentRoot->SetCatiaPartNumber");
    CATError::CATCleanLastError();
    KDNILinkToKdn_var spILinkToKdnOnDocRoot(spIProductOnDocumentRoot);
    KDN_CHECK_VAR(spILinkToKdnOnDocRoot);
    CATBoolean bExist = FALSE;
    // Asked before the document is added to the context product, so it can still be taken out of
    // the session without having become part of another structure.
    KDN_CHECK_HR(spILinkToKdnOnDocRoot->CorrespondingPdmNodesExist(&bExist, nullptr, nullptr, nullptr),
                 "spILinkToKdnOnDocRoot->CorrespondingPdmNodesExist");
    if (bExist) {
      // The template carries a PDM identity: the new document is not made.
      const HRESULT hrRemove = KDNDocUtil::RemoveDocumentFromSession(pDoc);
      if (FAILED(hrRemove)) {
        KDN_TRACE("KDNCreateClassAttrsDialog::PerformCreate -> could not remove document '", usExMapFilePath,
                  "' from session");
        KDNErrorUtil::ForgetError(hrRemove);
      }
      KDN_RETURN_ERROR(KDNMessageUtil::ObjectAlreadyExistsInPdm(usPartNumber));
    }
    if (bInsertInContext) {
      // The document was opened without a window of its own, so the user sees it only through the
      // windows that show the context product; these are refreshed next.
      m_spIProductOnSelectedContext->AddProduct(spIProductOnDocumentRoot);
      KDN_CHECK_HR(KDNVisUtil::RefreshWindowsShowingPartNumber(m_spIProductOnSelectedContext),
                   "KDNVisUtil::RefreshWindowsShowingPartNumber");
    }
    // The class is set before the update manager is created for this root product. An empty class
    // name leaves the node type as it is.
    if (m_usOriginalClassName != "") {
      KDN_TRACE("setting the PDM class '", m_usOriginalClassName, "' to '",
                KDNTraceUtil::GetNodeString(spIProductOnDocumentRoot), "'");
      KDN_CHECK_HR(spIPsnNodeOnDocumentRoot->SetPdmNodeType(m_usOriginalClassName, ""),
                   "spIPsnNodeOnDocumentRoot->SetPdmNodeType");
    }
  }

  // Without an update run no registration follows that would take the
  // template.
  if (!KDNSchemaUtil::StartUpdateAfterCreateNewCatiaFile()) KDN_RETURN_OK;
  // The update type is the same for all three kinds, drawings included. Coming from PerformCreate
  // the synchronisation manager is null here, because a running synchronisation has already
  // returned there.
  KDNUpdatePdmData UpdatePdmData(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, m_spISynchronizePartManager);
  KDN_TRACE("creating UpdatePdmMgr (spIProductOnDocumentRoot:'", KDNTraceUtil::GetNodeString(spIProductOnDocumentRoot),
            "')");
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, &UpdatePdmData, spIProductOnDocumentRoot,
                                                              TRUE, FALSE, NULL_var, NULL_var),
                     "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  // Tests the context itself and not bInsertInContext, so a drawing created with a selected
  // context passes that context on too, although it was opened in its own window.
  if (!!m_spIProductOnSelectedContext) {
    KDNISynchronizePartManager_var spISynchronizePartManager;
    KDN_CHECK_HR(spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager),
                 "spIUpdatePdmMgr->GetSynchronizePartManagerPtr");
    KDN_TRACE("Setting Context on UpdatePdmMgr (m_spIProductOnSelectedContext:'",
              KDNTraceUtil::GetNodeString(m_spIProductOnSelectedContext), "')");
    // Has to happen before Execute, since the run must know the context when it starts. A manager
    // without a synchronisation part simply gets none.
    if (!!spISynchronizePartManager) spISynchronizePartManager->SetCreateInContext(m_spIProductOnSelectedContext);
  }
  // The guard is disarmed only after this call has succeeded. If it fails, the template key is
  // still armed and is cleared on the way out.
  KDN_CHECK_HR_THROW(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
  // The run that started (or still waits for the user) takes the key with
  // its registration; a run that could not start has forgotten it.
  TemplateKey.bArmed = false;
  KDN_RETURN_OK;
}

// ---- instance names of a new relation ----

HRESULT KDNCreateClassAttrsDialog::SuggestInstanceName(CATUnicodeString* pusSuggestedInstanceName) {
  // Leaves the output untouched and returns success when there is no usable name, so callers must
  // start with an empty string and test it. The name of an existing CATIA instance is preferred; a
  // generated one is the fallback.
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::SuggestInstanceName");
  KDN_CHECK_ASSERT(pusSuggestedInstanceName != NULL);
  KDNIPsnNode_var spPsnNodeOnInstanceNode(m_spIProductOnPsnInstanceNode);
  // Without an instance in CATIA there is no name to keep, so the name is generated from the two
  // objects of the relation. That needs both of them.
  if (!m_spIProductOnPsnInstanceNode || !spPsnNodeOnInstanceNode) {
    if (!m_spIRepNodeOnLeftObject || !m_spIRepNodeOnRightObject) KDN_RETURN_OK;
    const HRESULT hr = KDNRepTreeUtil::SuggestInstanceName(m_spIRepNodeOnLeftObject, m_spIRepNodeOnRightObject,
                                                           pusSuggestedInstanceName);
    if (FAILED(hr)) {
      KDN_TRACE("KDNCreateClassAttrsDialog::SuggestInstanceName -> KDNRepTreeUtil::SuggestInstanceName !");
      KDNErrorUtil::ForgetError(hr);
      // The stored error has already been forgotten, so only a bare failure code goes back.
      // SetInstanceNameIfPossible treats it like an empty suggestion.
      return E_FAIL;
    }
    KDN_RETURN_OK;
  }
  CATUnicodeString usInstanceName;
  KDN_CHECK_HR(spPsnNodeOnInstanceNode->GetInstanceName(&usInstanceName, nullptr, nullptr, nullptr),
               "spPsnNodeOnInstanceNode->GetInstanceName");
  // Instance names are compared among the children of one father, so the direct father is needed
  // and its absence is an error.
  CATIProduct_var spIProductOnDirectFather = m_spIProductOnPsnInstanceNode->GetFatherProduct();
  KDN_CHECK_VAR(spIProductOnDirectFather);
  unsigned char bInUseInCatia = FALSE;
  KDN_CHECK_HR(KDNPsnTreeUtil::InstanceNameInUse(spIProductOnDirectFather, usInstanceName, &bInUseInCatia, nullptr,
                                                 TRUE, TRUE),
               "KDNPsnTreeUtil::InstanceNameInUse");
  CATBoolean bInUseInPdm = FALSE;
  // Without a left object there is no PDM side to compare with. The flag then stays FALSE and the
  // CATIA test decides alone.
  if (!!m_spIRepNodeOnLeftObject) {
    KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject;
    KDN_CHECK_HR(CcaLeftPdmObjNode(m_spIRepNodeOnLeftObject, &spIPdmObjNodeOnLeftObject), "CcaLeftPdmObjNode");
    KDN_CHECK_HR(KDNPdmGraphUtil::InstanceNameInUse(spIPdmObjNodeOnLeftObject, usInstanceName, &bInUseInPdm),
                 "KDNPdmGraphUtil::InstanceNameInUse");
  }
  // The existing name is kept only if both sides are free of it. If "Bolt.1" is free in CATIA but
  // used below the left object in PDM, the method goes on to a generated name.
  if (!bInUseInCatia && !bInUseInPdm) {
    *pusSuggestedInstanceName = usInstanceName;
    KDN_RETURN_OK;
  }
  if (!m_spIRepNodeOnLeftObject || !m_spIRepNodeOnRightObject) KDN_RETURN_OK;
  CATUnicodeString usCandidate;
  KDN_CHECK_HR(KDNRepTreeUtil::SuggestInstanceName(m_spIRepNodeOnLeftObject, m_spIRepNodeOnRightObject, &usCandidate),
               "KDNRepTreeUtil::SuggestInstanceName");
  unsigned char bCandidateInUse = FALSE;
  // The generated name is tested against the father's children in CATIA as well. If it is taken,
  // no suggestion is made and no further name is tried.
  KDN_CHECK_HR(KDNPsnTreeUtil::InstanceNameInUse(spIProductOnDirectFather, usCandidate, &bCandidateInUse, nullptr,
                                                 TRUE, TRUE),
               "KDNPsnTreeUtil::InstanceNameInUse");
  if (!bCandidateInUse) *pusSuggestedInstanceName = usCandidate;
  KDN_RETURN_OK;
}

// Prefills the instance name as a convenience. A missing suggestion, attribute or field ends
// quietly with success, so that the dialog can still be used.
HRESULT KDNCreateClassAttrsDialog::SetInstanceNameIfPossible() {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::SetInstanceNameIfPossible");
  CATUnicodeString usSuggestion;
  const HRESULT hr = SuggestInstanceName(&usSuggestion);
  if (FAILED(hr) || usSuggestion == "") {
    // Also reached when the call succeeded with an empty name; both cases mean that there is
    // nothing to prefill.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDN_CHECK_ASSERT(m_pFormAttrListCont);
  const CATUnicodeString usAttrName = CcaInstanceNameAttribute();
  if (usAttrName == "") KDN_RETURN_OK;
  KDNDialogElementContainer* pField = nullptr;
  // The form of this class need not contain the instance name, so a field that is not found is no
  // error.
  const HRESULT hrField = m_pFormAttrListCont->GetSingleValueDialogElementPtr(usAttrName, &pField);
  if (FAILED(hrField) || !pField) {
    KDNErrorUtil::ForgetError(hrField);
    KDN_RETURN_OK;
  }
  // The suggestion is the field's original value: no change of the user's.
  KDNErrorUtil::ForgetError(pField->SetValue(usSuggestion, TRUE, FALSE));
  KDN_RETURN_OK;
}

// Refuses an instance name that is already used below the left object in PDM. Where the check
// cannot be made, for example because no attribute is configured or the usage lookup fails, it
// lets the creation go on.
HRESULT KDNCreateClassAttrsDialog::CheckInstanceNameIfPossible(const CATListValCATUnicodeString& AttrNamesList,
                                                               const CATRawCollPV& AttrValuesList) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CheckInstanceNameIfPossible");
  // Name and value are paired by position. With different lengths no pair could be trusted to
  // belong together, so the check is left out.
  if (AttrNamesList.Size() != AttrValuesList.Size()) KDN_RETURN_OK;
  const CATUnicodeString usAttrName = CcaInstanceNameAttribute();
  if (usAttrName == "") KDN_RETURN_OK;
  // Positions count from 1. With the names {"Qty", "InstName"} and "InstName" as the session's
  // attribute, position 1 is skipped and the value at position 2 is checked.
  for (int i = 1; i <= AttrNamesList.Size(); i++) {
    if (AttrNamesList[i] != usAttrName) continue;
    // The collection holds untyped pointers. The cast relies on the caller having filled it with
    // KDNAttributeValuesContainer pointers, as CreateRelation does.
    const KDNAttributeValuesContainer* pValue = static_cast<const KDNAttributeValuesContainer*>(AttrValuesList[i]);
    // An instance name is a single value; a missing container or one with several values is not
    // checked.
    if (!pValue || !pValue->IsSingleAttributeValue()) KDN_RETURN_OK;
    CATUnicodeString usInstanceName;
    const HRESULT hrValue = pValue->GetAttributeValue(&usInstanceName);
    if (FAILED(hrValue)) {
      KDNErrorUtil::ForgetError(hrValue);
      KDN_RETURN_OK;
    }
    if (!m_spIRepNodeOnLeftObject) continue;
    KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject;
    KDN_CHECK_HR(CcaLeftPdmObjNode(m_spIRepNodeOnLeftObject, &spIPdmObjNodeOnLeftObject), "CcaLeftPdmObjNode");
    // With the BOM part structure the name is tested only when the left object is a part node. Any
    // other node, or one whose kind cannot be found out, passes unchecked.
    if (KDNPdmSessionUtil::UseBomPartStructure()) {
      CATBoolean bIsPart = FALSE;
      const HRESULT hrPart = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnLeftObject, &bIsPart);
      KDNErrorUtil::ForgetError(hrPart);
      if (FAILED(hrPart) || !bIsPart) KDN_RETURN_OK;
    }
    CATBoolean bInUse = FALSE;
    const HRESULT hrUse = KDNPdmGraphUtil::InstanceNameInUse(spIPdmObjNodeOnLeftObject, usInstanceName, &bInUse);
    if (FAILED(hrUse)) {
      KDNErrorUtil::ForgetError(hrUse);
      KDN_RETURN_OK;
    }
    // The only answer about the name itself that stops the creation; it reaches the user as a
    // message with the name in question.
    if (bInUse) KDN_RETURN_ERROR(KDNMessageUtil::InstanceNameAlreadyInUseWarning(usInstanceName));
  }
  KDN_RETURN_OK;
}

// Replaces in place the names of attributes whose value container carries an embedded attribute
// name. Positions do not move, so names and values still match when CreateRelation combines them.
HRESULT KDNCreateClassAttrsDialog::CheckForEmbeddedAttributes(
    const CATListPtrKDNAttributeValuesContainer& AttrValuesList, CATListValCATUnicodeString* pAttrNamesList) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CheckForEmbeddedAttributes");
  KDN_CHECK_ASSERT(pAttrNamesList != NULL);
  // The loop runs over the values but writes to the names, so both lists must have the same
  // length.
  KDN_CHECK_ASSERT(pAttrNamesList->Size() == AttrValuesList.Size());
  for (int i = 1; i <= AttrValuesList.Size(); i++) {
    const KDNAttributeValuesContainer* pAttrValCont = AttrValuesList[i];
    KDN_CHECK_ASSERT(pAttrValCont != NULL);
    CATUnicodeString usEmbeddedObjAttr, usEmbeddedAttribute;
    KDN_CHECK_HR(pAttrValCont->GetEmbeddedInformation(&usEmbeddedObjAttr, &usEmbeddedAttribute),
                 "pAttrValCont->GetEmbeddedInformation");
    // Most simply, an empty name means the attribute is not embedded and keeps its name. With
    // {"A", "B"} and a second container that reports "C", the list becomes {"A", "C"}.
    if (usEmbeddedAttribute == "") continue;
    KDN_TRACE("KDNCreateClassAttrsDialog::CheckForEmbeddedAttributes -> embedded attribute, replacing [",
              (*pAttrNamesList)[i], "] with [", usEmbeddedAttribute, "]");
    (*pAttrNamesList)[i] = usEmbeddedAttribute;
  }
  KDN_RETURN_OK;
}

// Finds the PDM node of a template file by its name. The extension selects the PDM class, the rest
// of the name is matched with the part number attribute, and a configured attribute and value mark
// the file as a template.
HRESULT KDNCreateClassAttrsDialog::QueryForTemplateFile(const CATUnicodeString& usFileName,
                                                        KDNIPdmNode_var* pspIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::QueryForTemplateFile");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_CHECK_ASSERT(pspIPdmNodeOnFile != NULL);
  CATUnicodeString usTemplateAttr;
  // The setting holds an attribute name and the value it must have, parted by "|". A setting of
  // "IsTemplate|yes" gives entry 1 "IsTemplate" and entry 2 "yes"; any other number of pieces is
  // rejected below.
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("TemplateAttribute", &usTemplateAttr, TRUE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  CATListValCATUnicodeString TemplateAttrInfoList;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usTemplateAttr, "|", &TemplateAttrInfoList),
               "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(TemplateAttrInfoList.Size() == 2);
  CATUnicodeString usPartNumberAttr;
  // The template is the file of that name: without the attribute that
  // names it the query would take any template of the class.
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(KDNPdmSessionUtil::GetCadFilePartNumberAttr(),
                                                               &usPartNumberAttr, TRUE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_TRACE("KDNCreateClassAttrsDialog::QueryForTemplateFile -> '", TemplateAttrInfoList[1], "'/'",
            TemplateAttrInfoList[2], "'/'", usPartNumberAttr, "'/'", usFileName, "'");
  // For "Base.CATPart" the extension leads to the PDM class to search in, and "Base" is the name
  // to look for.
  CATUnicodeString usExtension, usPdmClass, usNameWithoutExtension;
  KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension),
               "KDNFileUtil::GetFileExtensionFromFileName");
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usExtension, &usPdmClass, FALSE),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usNameWithoutExtension),
               "KDNFileUtil::GetFileNameWithoutExtension");
  KDNDialogObjContainer DialogObjectContainer;
  KDN_CHECK_HR(DialogObjectContainer.SetClass(usPdmClass), "DialogObjectContainer.SetClass");
  // Both attributes go into one request: this one limits the result to templates, the next one to
  // the wanted name.
  KDN_CHECK_HR(DialogObjectContainer.AddStringAttribute(TemplateAttrInfoList[1], TemplateAttrInfoList[2]),
               "DialogObjectContainer.AddStringAttribute");
  KDN_CHECK_HR(DialogObjectContainer.AddStringAttribute(usPartNumberAttr, usNameWithoutExtension),
               "DialogObjectContainer.AddStringAttribute");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServicesOnComm->Query(DialogObjectContainer, &spIDOMDocumentOnResponse, FALSE, ""),
               "spICommunicationServicesOnComm->Query");
  CATListValCATBaseUnknown_var FoundNodes;
  // The response is merged into the PDM graph, and the nodes found come back as a list. The
  // download later works with such a node, not with the response itself.
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &FoundNodes, nullptr), "KDNPdmGraphUtil::UpdatePdmGraph");
  // An empty result is a case the user can meet, so it gets a message with the file name. Several
  // hits are only traced, and the first in the list is taken.
  if (FoundNodes.Size() == 0) KDN_RETURN_ERROR(KDNMessageUtil::NoPdmTemplateFileFound(usFileName));
  if (FoundNodes.Size() > 1)
    KDN_TRACE("KDNCreateClassAttrsDialog::QueryForTemplateFile -> found multiple template files for '", usFileName,
              "', using the first one.");
  *pspIPdmNodeOnFile = FoundNodes[1];
  // The list holds general objects, and the assignment above queries the node interface. An entry
  // that does not support it leaves the handle null, which is caught here before the caller starts
  // a download.
  KDN_CHECK_VAR(*pspIPdmNodeOnFile);
  KDN_TRACE("KDNCreateClassAttrsDialog::QueryForTemplateFile -> template '",
            KDNTraceUtil::GetNodeString(*pspIPdmNodeOnFile), "'");
  KDN_RETURN_OK;
}
