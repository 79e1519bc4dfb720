// Dialog information sent by the PDM server: a form definition and value
// containers, given as a dialog element of a response or as a string of XML.
// They become a new schema form and new attribute-value objects (PDM object
// nodes that read their attributes from a value container's "o" element).
//
// The server's text is not trusted: a string that is no well-formed XML, or
// that does not have the expected shape, ends in a failure; nothing is read
// outside the parsed tree.

#include "KDNSchemaUtil.h"

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The element that stands for the dialog element around a dialog-information
// string.
const char* const RootTag = "responseDialog";

// A new form from the single "form" element below the dialog element, with
// the given class as its context (the dialog element's "class" when
// pusClass is null). A class that cannot be read fails after the form was
// made: the form is then handed out all the same and belongs to the caller.
HRESULT NewFormFromDialogElement(const CATIDOMElement_var& spIDOMElementOnDialog, const CATUnicodeString* pusClass,
                                 KDNSchemaForm** ppNewSchemaForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::NewFormFromDialogElement");
  *ppNewSchemaForm = NULL;
  KDN_CHECK_VAR(spIDOMElementOnDialog);

  KDNSchemaForm* pNewSchemaForm = NULL;
  HRESULT hr = KDNSchemaXmlUtil::ParseElement(spIDOMElementOnDialog, "form", &pNewSchemaForm,
                                              &KDNSchemaForm::CreateObject);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseElement");
  if (!pNewSchemaForm) {
    KDN_TRACE("*ppNewSchemaForm == NULL !");
    KDN_RETURN_FAIL;
  }

  CATUnicodeString usClass;
  if (pusClass) {
    usClass = *pusClass;
  } else {
    CATBoolean bHasClass = FALSE;
    hr = spIDOMElementOnDialog->HasAttribute("class", bHasClass);
    if (SUCCEEDED(hr) && bHasClass) hr = spIDOMElementOnDialog->GetAttribute("class", usClass);
    if (FAILED(hr) || !bHasClass) {
      *ppNewSchemaForm = pNewSchemaForm;
      KDN_CHECK_HR(hr, "spIDOMElementOnDialog->GetAttribute");
      KDN_CHECK_ASSERT(bHasClass);
    }
  }
  pNewSchemaForm->SetContext(usClass);
  *ppNewSchemaForm = pNewSchemaForm;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::GetRootDomElementFromDialogInfoString(const CATUnicodeString& usDialogInfo,
                                                             CATIDOMElement_var* pspIDOMElementOnRoot) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRootDomElementFromDialogInfoString");
  KDN_CHECK_ASSERT(pspIDOMElementOnRoot != NULL);
  *pspIDOMElementOnRoot = NULL_var;

  // The parts of a dialog element need neither a declaration nor a single
  // root: they are wrapped in one root element. Text that closes the wrapper
  // early leaves a second root, which the parser refuses.
  CATUnicodeString usXmlText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><");
  usXmlText.Append(RootTag);
  usXmlText.Append(">");
  usXmlText.Append(usDialogInfo);
  usXmlText.Append("</");
  usXmlText.Append(RootTag);
  usXmlText.Append(">");

  CATIDOMDocument_var spIDOMDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usXmlText, &spIDOMDocument, FALSE);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetDomDocumentFromXmlString");
  CATIDOMElement_var spIDOMElementOnRoot;
  hr = KDNXmlUtil::GetSingleChildElement(spIDOMDocument, RootTag, &spIDOMElementOnRoot, TRUE);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);
  // The element keeps its document alive.
  *pspIDOMElementOnRoot = spIDOMElementOnRoot;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(const CATIDOMElement_var& spIDOMElementOnDialog,
                                                              const CATUnicodeString& usTag,
                                                              KDNINodeAttributes_var* pspINodeAttributes) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString");
  KDN_CHECK_ASSERT(pspINodeAttributes != NULL);
  *pspINodeAttributes = NULL_var;
  KDN_CHECK_VAR(spIDOMElementOnDialog);
  KDN_CHECK_ASSERT(usTag != "");

  CATIDOMElement_var spIDOMElementOnContainer;
  HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMElementOnDialog, usTag, &spIDOMElementOnContainer, TRUE);
  // A value container is a direct child of the dialog element: the look-up's
  // fall-back to a deeper element of the tag counts as none.
  if (SUCCEEDED(hr) && !!spIDOMElementOnContainer) {
    CATIDOMNode_var spIDOMElementOnParent;
    hr = spIDOMElementOnContainer->GetParentNode(spIDOMElementOnParent);
    KDN_CHECK_HR(hr, "spIDOMElementOnContainer->GetParentNode");
    if (spIDOMElementOnParent != spIDOMElementOnDialog) spIDOMElementOnContainer = NULL_var;
  }
  if (FAILED(hr) || !spIDOMElementOnContainer) {
    KDN_TRACE("no child XML tag with name '", usTag, "' found, returning !");
    KDN_RETURN_FAIL;
  }
  CATListValCATBaseUnknown_var ListOfXmlNodes;
  hr = KDNXmlUtil::GetElements(spIDOMElementOnContainer, "o", "", "", &ListOfXmlNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  if (ListOfXmlNodes.Size() > 1) {
    KDN_TRACE("ListOfXmlNodes.Size():'", ListOfXmlNodes.Size(), "' > 1 !");
    KDN_RETURN_FAIL;
  }
  if (ListOfXmlNodes.Size() == 0) {
    KDN_TRACE("ListOfXmlNodes.Size() == 0 !");
    KDN_RETURN_FAIL;
  }
  CATIDOMElement_var spIDOMElementOnObject(ListOfXmlNodes[1]);
  KDN_CHECK_VAR(spIDOMElementOnObject);

  // The node is made by the session's container but not entered in it.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATUnicodeString usKey(usTag);
  usKey.Append("-Key");
  CATBaseUnknown_var spNewNode;
  hr = spIPdmNodeCont->CreatePdmObjNode(usKey, &spNewNode, FALSE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->CreatePdmObjNode");
  KDN_CHECK_VAR(spNewNode);
  KDNINodeAttributes_var spINodeAttributes(spNewNode);
  KDN_CHECK_VAR(spINodeAttributes);
  hr = spINodeAttributes->SetXmlElement(spIDOMElementOnObject);
  KDN_CHECK_HR(hr, "spINodeAttributes->SetXmlElement");
  *pspINodeAttributes = spINodeAttributes;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(const CATUnicodeString& usDialogInfo,
                                                              const CATUnicodeString& usTag,
                                                              KDNINodeAttributes_var* pspINodeAttributes) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString");
  KDN_CHECK_ASSERT(pspINodeAttributes != NULL);
  *pspINodeAttributes = NULL_var;

  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = GetRootDomElementFromDialogInfoString(usDialogInfo, &spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "GetRootDomElementFromDialogInfoString");
  hr = GetNewAttrValueObjFromDialogInfoString(spIDOMElementOnRoot, usTag, pspINodeAttributes);
  KDN_CHECK_HR(hr, "GetNewAttrValueObjFromDialogInfoString");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(const CATIDOMElement_var& spIDOMElementOnDialog,
                                                            KDNSchemaForm** ppNewSchemaForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString");
  KDN_CHECK_ASSERT(ppNewSchemaForm != NULL);
  HRESULT hr = NewFormFromDialogElement(spIDOMElementOnDialog, NULL, ppNewSchemaForm);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(const CATUnicodeString& usDialogInfo,
                                                            const CATUnicodeString& usClass,
                                                            KDNSchemaForm** ppNewSchemaForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString");
  KDN_CHECK_ASSERT(ppNewSchemaForm != NULL);
  *ppNewSchemaForm = NULL;
  KDN_CHECK_ASSERT(usClass != "");

  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = GetRootDomElementFromDialogInfoString(usDialogInfo, &spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "GetRootDomElementFromDialogInfoString");
  hr = NewFormFromDialogElement(spIDOMElementOnRoot, &usClass, ppNewSchemaForm);
  KDN_CHECK_HR(hr, "GetNewSchemaFormFromDialogInfoString");
  KDN_RETURN_OK;
}
