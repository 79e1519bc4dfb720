// The multishape command: the new part numbers from the server, the new
// occurrence documents, the information-node chain of the path and the
// context's PDM items after the update.

#include "CATIDOMDocument.h"
#include "CATIEditor.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNInfoUtil.h"
#include "KDNMultishapeCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNXmlUtil.h"

namespace {

// A value written into an XML attribute or element: escaped once.
CATUnicodeString MsXml(const CATUnicodeString& usValue) {
  // The attribute values and the creation text in GetRequestXmlTag pass through here, because a
  // quote or an ampersand in a part number would otherwise end the attribute early or make the
  // request unreadable. Finished tags must not pass through it again, since their markup would
  // then turn into plain text.
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, TRUE, FALSE);
}

// The information text "MultishapeNewName" or "MultishapeUseExistingMS"
// (the old and the new part number) into the information list.
void MsAddNameInformation(const char* pcKey, const CATUnicodeString& usOldPartNumber,
                          const CATUnicodeString& usNewPartNumber) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::CreateNewOccurrenceFiles");
  const CATUnicodeString Parameters[2] = {usOldPartNumber, usNewPartNumber};
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage("KDNUserMessages", pcKey, Parameters, 2, "");
  // The function returns nothing, so a failed call cannot reach the caller: a missing information
  // line does not stop the creation of the documents.
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddInformationToInfoListDialog(usText),
                     "KDNGlobVarsUtil::AddInformationToInfoListDialog");
}

// Whether the product is a multishape node of the context part number.
HRESULT MsIsMultishapeOfContext(const CATIProduct_var& spIProduct, const CATUnicodeString& usContextPartNumber,
                                unsigned char* pbIsMultishape) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::CreateNewOccurrenceFiles");
  // The handle is null when the product is null or does not offer the node interface, and the
  // check below catches both. The output is written only after it, which is why the callers preset
  // their flag to FALSE.
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  *pbIsMultishape = spIPsnNode->IsMultishapeNode(usContextPartNumber) ? TRUE : FALSE;
  if (*pbIsMultishape) KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPsnNode), "' is a multishape of the context");
  KDN_RETURN_OK;
}

}  // namespace

// Works in three passes over the path, whose record 1 is the root. The first pass builds the
// server request, the second collects the file extensions of the same elements, and the third
// creates or opens one document per element and stores it in the record with SetNewNodeInfo.
// Elements that are already multishapes of the context are skipped in each pass and keep their
// records unchanged. The server's numbers are matched to elements by position alone, so the three
// passes have to skip the same elements.
HRESULT KDNMultishapeCmd::CreateNewOccurrenceFiles(const CATIProduct_var& spIProductOnRoot,
                                                   CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                                   const CATUnicodeString* pusMultishapeFilePath,
                                                   const unsigned char* pbUseExistingMultishape,
                                                   const CATUnicodeString* pusAttrsForCreate) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::CreateNewOccurrenceFiles");
  KDN_CHECK_VAR(spIProductOnRoot);
  KDN_CHECK_ASSERT(pMultishapePathInfoToOccurrence != NULL);
  CATListValKDNMultishapePathInfo& Path = *pMultishapePathInfoToOccurrence;
  const int iLast = Path.Size();
  // Path[1] is read below without a further test, so an empty path has to end here.
  if (iLast == 0) {
    KDN_TRACE("no path records");
    KDN_RETURN_FAIL;
  }
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATUnicodeString usContextPartNumber;
  // This number is what each node is tested against. ReplacePathToRoot reads it from the same root
  // record and applies the same test, so it replaces the elements that got a new document here.
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetCatiaPartNumber(&usContextPartNumber, TRUE), "spIPsnNodeOnRoot->GetCatiaPartNumber");

  // The request: the root, then every element below it that is not yet a
  // multishape of the context (the occurrence with the attribute text).
  CATUnicodeString usContent, usTag;
  const KDNMultishapePathInfo RootInfo = Path[1];
  KDN_CHECK_HR(GetRequestXmlTag(RootInfo, "rootNode", &usTag, NULL), "GetRequestXmlTag");
  usContent = usTag + "<pathToOccurrence>";
  for (int i = 2; i <= iLast; i++) {
    unsigned char bIsMultishape = FALSE;
    KDN_CHECK_HR(MsIsMultishapeOfContext(Path[i].GetOrigPsnNode(), usContextPartNumber, &bIsMultishape),
                 "MsIsMultishapeOfContext");
    if (bIsMultishape) continue;
    // Only the last element, the occurrence itself, carries the creation attributes. For a path
    // root, A, B, C where A is already a multishape of the context, the request holds the root,
    // then B and C, and only C has the text. If the last element is skipped, the text is not sent
    // at all.
    KDN_CHECK_HR(GetRequestXmlTag(Path[i], "node", &usTag, i == iLast ? pusAttrsForCreate : NULL), "GetRequestXmlTag");
    usContent += usTag;
  }
  usContent += "</pathToOccurrence>";

  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(KDNUpdateUtil::MultishapeServerRequest("GetNewPartNumbers", usContent, &spIDOMDocumentOnResponse, TRUE),
               "KDNUpdateUtil::MultishapeServerRequest");
  CATUnicodeString usPartNumbers;
  KDN_CHECK_HR(KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentOnResponse, "childNodePartNumbers", &usPartNumbers),
               "KDNXmlUtil::GetPdmResponseReturnString");
  CATListValCATUnicodeString NewChildNodePartNumbers;
  // The numbers arrive as one string separated by "|", in which the first entry belongs to the
  // first node tag sent, the second to the next, and so on.
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usPartNumbers, "|", &NewChildNodePartNumbers),
               "KDNStringUtil::ConvertStringToList");

  CATListValCATUnicodeString NewChildNodeFileNameExtensions;
  for (int i = 2; i <= iLast; i++) {
    unsigned char bIsMultishape = FALSE;
    KDN_CHECK_HR(MsIsMultishapeOfContext(Path[i].GetOrigPsnNode(), usContextPartNumber, &bIsMultishape),
                 "MsIsMultishapeOfContext");
    // Skipping here as in the request loop keeps extension k beside part number k.
    if (bIsMultishape) continue;
    CATUnicodeString usExtension;
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(Path[i].GetOrigFileName(), &usExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    NewChildNodeFileNameExtensions.Append(usExtension);
  }
  // With different counts the pairing by position would give an element the number or extension of
  // its neighbour, so nothing is created. Two numbers for three elements end here, before any
  // document is copied.
  if (NewChildNodePartNumbers.Size() != NewChildNodeFileNameExtensions.Size()) {
    KDN_TRACE(NewChildNodePartNumbers.Size(), " new part numbers for ", NewChildNodeFileNameExtensions.Size(),
              " elements");
    KDN_RETURN_FAIL;
  }
  CATListValCATUnicodeString NewChildNodeFileNames;
  for (int k = 1; k <= NewChildNodePartNumbers.Size(); k++) {
    // The dot is added here: number "P2" and extension "CATPart" give "P2.CATPart".
    NewChildNodeFileNames.Append(NewChildNodePartNumbers[k] + "." + NewChildNodeFileNameExtensions[k]);
    KDN_TRACE("new part number '", NewChildNodePartNumbers[k], "', file '", NewChildNodeFileNames[k], "'");
  }

  // A missing or an empty path both mean that no file was chosen. A chosen file concerns the last
  // element alone; the elements above it get the names built from the server's numbers.
  const bool bFileChosen = pusMultishapeFilePath && pusMultishapeFilePath->GetLengthInChar() > 0;
  int iCurrentNewPartNumberIndex = 0;
  for (int i = 2; i <= iLast; i++) {
    CATIProduct_var spIProductOnOrigDocRoot;
    // FALSE selects the original document, and the product returned is the root of that document,
    // not the occurrence in the tree. It is the source for the copy below.
    KDN_CHECK_HR(GetDocumentPsnNode(Path[i], FALSE, &spIProductOnOrigDocRoot), "GetDocumentPsnNode");
    const KDNIPsnNode_var spIPsnNodeOnOrigDocRoot(spIProductOnOrigDocRoot);
    KDN_CHECK_VAR(spIPsnNodeOnOrigDocRoot);
    unsigned char bIsMultishape = FALSE;
    KDN_CHECK_HR(MsIsMultishapeOfContext(spIProductOnOrigDocRoot, usContextPartNumber, &bIsMultishape),
                 "MsIsMultishapeOfContext");
    if (bIsMultishape) continue;
    // The index counts the elements that were not skipped, not the path position. With A skipped
    // at i = 2, B at i = 3 takes number 1 and C at i = 4 takes number 2. The two assertions below
    // stop the method if this test lets through more elements than the server gave numbers for.
    iCurrentNewPartNumberIndex++;
    KDN_CHECK_ASSERT(iCurrentNewPartNumberIndex <= NewChildNodePartNumbers.Size());
    KDN_CHECK_ASSERT(iCurrentNewPartNumberIndex <= NewChildNodeFileNames.Size());
    CATUnicodeString usNewPartNumber = NewChildNodePartNumbers[iCurrentNewPartNumberIndex];
    CATUnicodeString usNewFileName = NewChildNodeFileNames[iCurrentNewPartNumberIndex];
    CATUnicodeString usOldPartNumber;
    KDN_CHECK_HR(spIPsnNodeOnOrigDocRoot->GetCatiaPartNumber(&usOldPartNumber, TRUE),
                 "spIPsnNodeOnOrigDocRoot->GetCatiaPartNumber");

    CATIProduct_var spIProductOnNewNode;
    // The flag is read only when a file is chosen and the last element is reached, so the caller
    // must supply it in that case; otherwise the pointer is not touched.
    if (bFileChosen && i == iLast && *pbUseExistingMultishape) {
      CATIEditor_var spIEditorOnDocument;
      KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(*pusMultishapeFilePath, &spIEditorOnDocument, NULL, FALSE, FALSE),
                   "KDNDocUtil::OpenDocumentInNewWindow");
      KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditorOnDocument, &spIProductOnNewNode),
                   "KDNDocUtil::GetRootProductFromEditor");
      KDN_CHECK_VAR(spIProductOnNewNode);
      // An existing document keeps its identity: the part number comes from its root product and
      // the file name from the chosen path, and both take the place of the server's values for
      // this element.
      usNewPartNumber = spIProductOnNewNode->GetPartNumber();
      KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(*pusMultishapeFilePath, &usNewFileName),
                   "KDNFileUtil::GetFileNameFromPathString");
      MsAddNameInformation("MultishapeUseExistingMS", usOldPartNumber, usNewPartNumber);
    } else {
      MsAddNameInformation("MultishapeNewName", usOldPartNumber, usNewPartNumber);
      // A copy of the original document is opened under the new names. The chosen path goes along
      // for the last element only; the others pass NULL.
      KDN_CHECK_HR(KDNPsnTreeUtil::CopyFileAndOpenForReplace(spIProductOnOrigDocRoot, usNewPartNumber, usNewFileName,
                                                             &spIProductOnNewNode,
                                                             bFileChosen && i == iLast ? pusMultishapeFilePath : NULL),
                   "KDNPsnTreeUtil::CopyFileAndOpenForReplace");
    }
    // ReplaceChildInParent later takes the new file name, its path and the new node from this
    // record, so the record has to be filled for each element that is to be replaced.
    KDN_CHECK_HR(Path[i].SetNewNodeInfo(usNewPartNumber, usNewFileName, spIProductOnNewNode), "SetNewNodeInfo");
  }
  KDN_RETURN_OK;
}

// Builds the complete tag in a local string and hands it over at the end, so the output is not
// half written when a check fails. The element needs both its part object and its CAD object from
// the PDM side, since the keys of both go into the tag.
HRESULT KDNMultishapeCmd::GetRequestXmlTag(const KDNMultishapePathInfo& PathInfo, const CATUnicodeString& usXmlTagName,
                                           CATUnicodeString* pusXmlTag, const CATUnicodeString* pusAttrsForCreate) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetRequestXmlTag");
  KDN_CHECK_ASSERT(usXmlTagName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusXmlTag != NULL);
  const KDNIPsnNode_var spIPsnNodeOnOrig(PathInfo.GetOrigPsnNode());
  KDN_CHECK_VAR(spIPsnNodeOnOrig);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(spIPsnNodeOnOrig, &usPartNumber, NULL),
               "KDNPsnTreeUtil::GetMultishapeCatiaPartNumber");
  const KDNIPdmObjNode_var spIPdmObjNodeOnPart = PathInfo.GetOrigPartPdmObj();
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  CATUnicodeString usPartType;
  KDN_CHECK_HR(spIPdmObjNodeOnPart->GetClassAttr(&usPartType, NULL), "spIPdmObjNodeOnPart->GetClassAttr");
  const KDNIPdmObjNode_var spIPdmObjNodeOnCad = PathInfo.GetOrigCadPdmObj();
  KDN_CHECK_VAR(spIPdmObjNodeOnCad);

  CATUnicodeString usTag = "<" + usXmlTagName + " partNumber=\"" + MsXml(usPartNumber) + "\" partType=\"" +
                           MsXml(usPartType) + "\" partItemId=\"" + MsXml(spIPdmObjNodeOnPart->GetPdmKey()) +
                           "\" cadItemId=\"" + MsXml(spIPdmObjNodeOnCad->GetPdmKey()) + "\" >";
  // The creation text becomes a child element, escaped as a whole, so markup inside it travels as
  // text. With a NULL pointer the child element is left out.
  if (pusAttrsForCreate) usTag += "<attrsForCreate>" + MsXml(*pusAttrsForCreate) + "</attrsForCreate>";
  usTag += "</" + usXmlTagName + ">";
  *pusXmlTag = usTag;
  KDN_RETURN_OK;
}

// Turns the records below the root into a chain in which each information node is the child of the
// one before. Four records give three nodes: record 3 hangs below record 2, and record 4 below
// record 3. The list holds the same nodes from top to bottom, and a path with the root alone gives
// an empty list.
HRESULT KDNMultishapeCmd::MultishapePathInfosToInfoNodes(
    CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
    CATListValCATBaseUnknown_var* pInfoNodePathToOccurrence) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::MultishapePathInfosToInfoNodes");
  KDN_CHECK_ASSERT(pMultishapePathInfoToOccurrence != NULL);
  KDN_CHECK_ASSERT(pInfoNodePathToOccurrence != NULL);
  pInfoNodePathToOccurrence->RemoveAll();
  KDNIInfoNode_var spIInfoNodeOnPrevious;
  for (int i = 2; i <= pMultishapePathInfoToOccurrence->Size(); i++) {
    KDNIInfoNode_var spIInfoNodeOnNew;
    KDN_CHECK_HR((*pMultishapePathInfoToOccurrence)[i].ToInfoNode(&spIInfoNodeOnNew), "ToInfoNode");
    pInfoNodePathToOccurrence->Append(spIInfoNodeOnNew);
    // The first node has no predecessor and becomes the top of the chain.
    if (!!spIInfoNodeOnPrevious) {
      if (KDNDebugUtil::IsTraceOn()) {
        CATUnicodeString usPreviousKey, usNewKey;
        // The keys serve the trace text only, so a failure to read them is dropped and does not
        // break the chain.
        KDNErrorUtil::ForgetError(spIInfoNodeOnPrevious->GetKeyAttrValue(&usPreviousKey, FALSE));
        KDNErrorUtil::ForgetError(spIInfoNodeOnNew->GetKeyAttrValue(&usNewKey, FALSE));
        KDN_TRACE("'", usNewKey, "' below '", usPreviousKey, "'");
      }
      KDN_CHECK_HR(spIInfoNodeOnPrevious->SetChildNode(spIInfoNodeOnNew, TRUE), "spIInfoNodeOnPrevious->SetChildNode");
    }
    spIInfoNodeOnPrevious = spIInfoNodeOnNew;
  }
  KDN_RETURN_OK;
}

// Picks the context's two PDM items from the nodes the update manager reports. An output without a
// match is left as the caller passed it and the result is still OK, so callers have to test both
// handles. If several nodes match, the last one in the list wins.
HRESULT KDNMultishapeCmd::GetUpdatedContextNodes(const CATUnicodeString& usContextNodePartNumber,
                                                 const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnAssemblyNode,
                                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnCatProductNode) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetUpdatedContextNodes");
  KDN_CHECK_ASSERT(usContextNodePartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnAssemblyNode != NULL);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnCatProductNode != NULL);
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  CATListValCATBaseUnknown_var UpdatedPdmNodes;
  KDN_CHECK_HR(spIUpdatePdmMgr->GetUpdatedPdmNodes(&UpdatedPdmNodes, NULL), "spIUpdatePdmMgr->GetUpdatedPdmNodes");
  for (int i = 1; i <= UpdatedPdmNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(UpdatedPdmNodes[i]);
    // Entries that do not offer the PDM object interface are passed over, not treated as errors.
    if (!spIPdmObjNode) continue;
    CATBoolean bIsCatProductNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatProductNode(spIPdmObjNode, &bIsCatProductNode),
                 "KDNPdmGraphUtil::IsCatProductNode");
    if (bIsCatProductNode) {
      CATUnicodeString usPartNumber;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usPartNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      if (usPartNumber == usContextNodePartNumber) *pspIPdmObjNodeOnCatProductNode = spIPdmObjNode;
    }
    CATBoolean bIsPartNode = FALSE, bCanHaveSubParts = FALSE;
    CATUnicodeString usPartNumber;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPartNode, &usPartNumber, &bCanHaveSubParts),
                 "KDNPdmGraphUtil::IsPartNode");
    // The part number alone is not enough: the node must also be a part that can have sub-parts,
    // which keeps a plain part with the same number from being taken for the assembly.
    if (bIsPartNode && bCanHaveSubParts && usPartNumber == usContextNodePartNumber)
      *pspIPdmObjNodeOnAssemblyNode = spIPdmObjNode;
  }
  KDN_RETURN_OK;
}
