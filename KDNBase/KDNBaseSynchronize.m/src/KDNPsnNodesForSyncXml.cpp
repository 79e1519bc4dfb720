// The elements of the main and the child product nodes in the
// synchronise-part request and reply.
//
// Every value taken from CATIA is escaped once, right before it is written;
// the create-dialog answers are XML already and go in as they are.
//
// Reading the reply changes nothing in CATIA: a part number that PDM gives
// the main product is only noted, and ApplyReplyToCatia renames the product
// and its link once the whole reply has been read.

#include "CATIDOMElement.h"
#include "KDNBomType.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncRequestKeys.h"
#include "KDNSyncRequestText.h"
#include "KDNXmlUtil.h"

namespace {
namespace psn_nodes_xml {

// Appends ' usName="value"' with the value escaped, then a blank.
HRESULT AppendFlagAttribute(CATUnicodeString& ioXml, const char* pcName, const CATUnicodeString& usValue)
{
  // A value that can't be escaped ends the call with the name and the opening quote already in
  // ioXml. The blank after the closing quote lets the next attribute follow directly.
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::ToXml");
  ioXml += pcName;
  ioXml += "=\"";
  KDN_CHECK_HR(KDNSyncRequestText::AppendEscaped(ioXml, usValue, 0), "KDNStringUtil::ConvertDisplayStringToXmlString");
  ioXml += "\" ";
  KDN_RETURN_OK;
}

// Whether the product's reference carries the standard-part property; a
// failed test counts as no.
unsigned char IsStandardPart(const CATIProduct_var& spIProduct)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::ToXml");
  unsigned char bStandardPart = FALSE;
  const HRESULT hr = KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(spIProduct, &bStandardPart);
  if (FAILED(hr)) {
    // The error is traced and dropped, so a failed test costs the request only the isStandardPart
    // attribute, not the whole element.
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute");
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return bStandardPart;
}

// The one element of that tag below the element, or a null handle when
// there is none or more than one.
CATIDOMElement_var OptionalElement(const CATIDOMElement_var& spIDOMElement, const char* pcTag)
{
  CATIDOMElement_var spIDOMElementOnChild;
  // A failed lookup is forgotten here, so callers test only the handle and skip an element that
  // the reply may leave out.
  const HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMElement, pcTag, &spIDOMElementOnChild, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return CATIDOMElement_var();
  }
  return spIDOMElementOnChild;
}

}  // namespace psn_nodes_xml
}  // namespace

// Finishes the start tag that the ToXml of the main and the child node leave open. They must have
// written all their own attributes before the call, as whatever is appended afterwards is content
// of the element. Without a product node the tag is closed with no sync attributes.
HRESULT KDNCatiaNodeForSync::CloseProductStartTagInRequestXml(const KDNIPsnNode_var& spIPsnNode,
                                                              CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::CloseProductStartTagInRequestXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;
  if (!!spIPsnNode) {
    // Collected in a string of its own, so that a failure halfway leaves no broken attribute in
    // the request. The element is then written without the sync attributes.
    CATUnicodeString usSyncInfo;
    const HRESULT hr = AddSyncInfoAttributesToRequestXml(spIPsnNode, &usSyncInfo);
    if (SUCCEEDED(hr)) {
      usXml += usSyncInfo;
    } else {
      KDN_CHECK_HR_TRACE(hr, "AddSyncInfoAttributesToRequestXml");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  usXml += " >";

  // The answer is XML already.
  if (m_usDialogXmlString != "") {
    // An answer held by this node wins over the one at the product node, which is asked only when
    // this one is empty. With neither an answer nor a product node, no dialog content is written.
    usXml += m_usDialogXmlString;
  } else if (!!spIPsnNode) {
    CATUnicodeString usDialogXml;
    KDN_CHECK_HR(spIPsnNode->GetDialogXmlString(&usDialogXml), "spIPsnNode->GetDialogXmlString");
    usXml += usDialogXml;
  }
  KDN_RETURN_OK;
}

HRESULT KDNMainPsnNodeForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  // A reference to the caller's string: what is added here and what the called methods append
  // through pusXmlString end up in one string, in the order of the calls.
  CATUnicodeString& usXml = *pusXmlString;
  const CATIProduct_var spIProduct = GetPsnNode();
  const KDNIPsnNode_var spIPsnNodeOnProduct(spIProduct);

  // isBom: from the product's BOM type, else from the kind of document.
  CATUnicodeString usComponentName;
  // Remains "false" for a NONBOM product, and also for a BOM product when UseBomPartStructure()
  // says no.
  const char* pcIsBom = "false";
  if (!!spIProduct) {
    KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    KDNBomType BomType = KDN_BOM_TYPE_INVALID;
    KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, 1, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
    if (BomType == KDN_BOM_TYPE_BOM) {
      if (UseBomPartStructure()) pcIsBom = "true";
    } else if (BomType != KDN_BOM_TYPE_NONBOM) {
      // A type that is neither BOM nor NONBOM, the initial INVALID included, ends the request
      // here, before this method has appended anything.
      KDN_TRACE("unexpected BOM type ", static_cast<int>(BomType));
      KDN_RETURN_FAIL;
    }
  } else {
    // Without a drawing editor the name stays empty and passes both name tests below; the catalog
    // and CATProcess editors then decide.
    if (!!m_spIEditorOnDrw) {
      const HRESULT hr = KDNInfoUtil::GetComponentName(m_spIEditorOnDrw, &usComponentName);
      KDNErrorUtil::ForgetError(hr);
    }
    // Example in BOM mode with neither of the two editors set: the name "CATDrawing" gives
    // isBom="true", the name "catalog" gives "false".
    if (UseBomPartStructure() && usComponentName != "catalog" && usComponentName != "CATProcess" &&
        !m_spIEditorOnCatalog && !m_spIEditorOnCATProcess)
      pcIsBom = "true";
  }
  // The start tag stays open from here until CloseProductStartTagInRequestXml, so each attribute
  // has to be added in between.
  usXml += "<mainPsnNodeForSync isBom=\"";
  usXml += pcIsBom;
  usXml += "\" ";

  // The part and the model a drawing was created from.
  if (!spIProduct && usComponentName == "CATDrawing") {
    // The component name is filled in only when m_spIEditorOnDrw is set and there is no product,
    // so the editor handle can't be null here.
    KDNIDrawing_var spIDrawingOnDrw(m_spIEditorOnDrw);
    KDN_CHECK_VAR(spIDrawingOnDrw);
    CATUnicodeString usCreatedFromId, usCreatedFromPart;
    KDN_CHECK_HR(spIDrawingOnDrw->GetOriginatedFrom(&usCreatedFromId, &usCreatedFromPart),
                 "spIDrawingOnDrw->GetOriginatedFrom");
    // An empty value gets no attribute at all; the id and the part are tested separately, so
    // either can appear alone.
    if (usCreatedFromId != "")
      KDN_CHECK_HR(psn_nodes_xml::AppendFlagAttribute(usXml, "createdFromId", usCreatedFromId), "AppendFlagAttribute");
    if (usCreatedFromPart != "")
      KDN_CHECK_HR(psn_nodes_xml::AppendFlagAttribute(usXml, "createdFromPart", usCreatedFromPart),
                   "AppendFlagAttribute");
  }

  if (!!spIProduct) {
    if (psn_nodes_xml::IsStandardPart(spIProduct)) usXml += "isStandardPart=\"true\" ";
    if (KDNPdmSessionUtil::Use2DCatProduct()) {
      unsigned char bIs2DCatProduct = FALSE;
      // Unlike the standard-part test above, a failure here ends the request instead of counting
      // as no.
      KDN_CHECK_HR(g_KDNLoadManager.GetIs2DCatProduct(spIProduct, &bIs2DCatProduct),
                   "g_KDNLoadManager.GetIs2DCatProduct");
      if (bIs2DCatProduct) usXml += "is2DCatPrd=\"true\" ";
    }
  }

  KDN_CHECK_HR(CloseProductStartTagInRequestXml(spIPsnNodeOnProduct, pusXmlString),
               "CloseProductStartTagInRequestXml");

  if (!!spIProduct) {
    // The referenced file of the part is this product again: its block is
    // written once for both.
    CATUnicodeString usProperties;
    KDN_CHECK_HR(KDNXmlUtil::CatiaPropertiesToXml(spIProduct, &usProperties, "psnNode"),
                 "KDNXmlUtil::CatiaPropertiesToXml");
    // Has to run before KDNRefCatiaFileNodeForSync::ToXml handles the same product. That method
    // looks for the noted block first and builds it anew when it finds none.
    KDNSyncRequestKeys::NoteCatiaProperties(spIProduct, usProperties);
    usXml += usProperties;
  } else if (KDNPdmSessionUtil::ContextProductMethod() != "") {
    // Always the neutral element name here, whatever names the session uses.
    usXml += "<infoPsnNode><cadProperties>";
    KDN_CHECK_HR(KDNSyncRequestText::AppendContextProduct(usXml), "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXml += "</cadProperties></infoPsnNode>";
  }

  // Both records are written with or without a product. They append to the same string, so the
  // part always comes before the file.
  KDN_CHECK_HR(m_PartPdmNodeForSync.ToXml(pusXmlString, NULL, ""), "m_PartPdmNodeForSync.ToXml");
  KDN_CHECK_HR(m_FilePdmNodeForSync.ToXml(pusXmlString, NULL, ""), "m_FilePdmNodeForSync.ToXml");
  usXml += "</mainPsnNodeForSync>";
  KDN_RETURN_OK;
}

HRESULT KDNMainPsnNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::UpdateFromXml");
  KDN_CHECK_VAR(spIDOMElement);
  // What an earlier reply asked for is not applied any more.
  ForgetReplyToCatia();
  m_usPartNumberBeforePdm = "";
  m_usPartNumberFromPdm = "";

  // Stays INVALID when there is no product. As that is not NONBOM, the part element below is then
  // still read in BOM mode.
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  if (!!m_spIProduct) {
    KDNIPsnNode_var spIPsnNodeOnProduct(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNodeOnProduct);
    KDN_CHECK_HR(spIPsnNodeOnProduct->GetPdmBomInfo(&BomType, 1, KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnProduct->GetPdmBomInfo");
  }

  if (UseBomPartStructure() && BomType != KDN_BOM_TYPE_NONBOM) {
    CATIDOMElement_var spIDOMElementOnPart;
    // In this branch a failed lookup of the part element ends the reading. The file element
    // further down goes through OptionalElement and may be missing.
    KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "partPdmNodeForSync", &spIDOMElementOnPart, FALSE),
                 "KDNXmlUtil::GetSingleChildElement");
    KDN_CHECK_HR(m_PartPdmNodeForSync.UpdateFromXml(spIDOMElementOnPart), "m_PartPdmNodeForSync.UpdateFromXml");
    // Must follow the update of the part record, because it takes the part number from the PDM
    // node which that record holds.
    KDN_CHECK_HR(NotePartNumberFromPdm(), "NotePartNumberFromPdm");
  }

  const CATIDOMElement_var spIDOMElementOnFile =
      psn_nodes_xml::OptionalElement(spIDOMElement, "mainFilePdmNodeForSync");
  // When the reply has no such element, the file record keeps what it held before.
  if (!!spIDOMElementOnFile)
    KDN_CHECK_HR(m_FilePdmNodeForSync.UpdateFromXml(spIDOMElementOnFile), "m_FilePdmNodeForSync.UpdateFromXml");
  KDN_RETURN_OK;
}

// Compares the part number at the product's link with the one PDM gives, and notes both when they
// differ. It only fills members; ApplyReplyToCatia does the renaming later.
HRESULT KDNMainPsnNodeForSync::NotePartNumberFromPdm()
{
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::NotePartNumberFromPdm");
  // A part record without PDM node has no number to compare. That is no error, and nothing is
  // noted.
  if (!m_PartPdmNodeForSync.PdmNodeExists()) KDN_RETURN_OK;
  KDNIPdmNode_var spIPdmNodeOnPart;
  KDN_CHECK_HR(m_PartPdmNodeForSync.GetPdmNode(&spIPdmNodeOnPart), "m_PartPdmNodeForSync.GetPdmNode");
  CATUnicodeString usPdmPartNumber;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, &usPdmPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  // The number is fetched before this test, so a failure to get it ends the reading even for a
  // node without product.
  if (!m_spIProduct) KDN_RETURN_OK;

  KDNIPsnNode_var spPsnNodeOnProduct(m_spIProduct);
  KDN_CHECK_VAR(spPsnNodeOnProduct);
  const CATBoolean bIsMultishapeNode = spPsnNodeOnProduct->IsMultishapeNode("");
  KDNILinkToKdn_var spILinkToKdnOnMainPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spILinkToKdnOnMainPsnNode);
  CATUnicodeString usLinkPartNumber;
  KDN_CHECK_HR(spILinkToKdnOnMainPsnNode->GetCatiaPartNumberForLink(&usLinkPartNumber, FALSE, NULL),
               "spILinkToKdnOnMainPsnNode->GetCatiaPartNumberForLink");
  // A multishape node is never noted for renaming, whatever its number. Otherwise, with "A-1" at
  // the link, "A-1" from PDM notes nothing, while "A-2" notes "A-1" as the old and "A-2" as the
  // new number.
  if (bIsMultishapeNode || usLinkPartNumber == usPdmPartNumber) KDN_RETURN_OK;
  KDN_TRACE("PDM names the part '", usPdmPartNumber, "' instead of '", usLinkPartNumber, "'");
  m_usPartNumberBeforePdm = usLinkPartNumber;
  m_usPartNumberFromPdm = usPdmPartNumber;
  m_bReplyToCatiaPending = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNMainPsnNodeForSync::ApplyReplyToCatia(CATUnicodeString* pusCatiaFileToUpload)
{
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::ApplyReplyToCatia");
  KDN_CHECK_ASSERT(pusCatiaFileToUpload != NULL);
  // Read before ForgetReplyToCatia() is called, together with the two numbers copied below; the
  // rest of the method works on these copies only.
  const unsigned char bPending = m_bReplyToCatiaPending;
  // Taken first: a failure below is not applied again by a second call.
  const CATUnicodeString usOldPartNumber = m_usPartNumberBeforePdm;
  const CATUnicodeString usNewPartNumber = m_usPartNumberFromPdm;
  ForgetReplyToCatia();
  m_usPartNumberBeforePdm = "";
  m_usPartNumberFromPdm = "";
  // An empty number from PDM is not applied, even when a change was noted.
  if (!bPending || usNewPartNumber == "") KDN_RETURN_OK;

  KDNILinkToKdn_var spILinkToKdnOnMainPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spILinkToKdnOnMainPsnNode);
  // The link is renamed before the product: if this fails, the product and the caller's file name
  // keep the old number.
  KDN_CHECK_HR(spILinkToKdnOnMainPsnNode->SetCatiaPartNumberForLink(usNewPartNumber),
               "spILinkToKdnOnMainPsnNode->SetCatiaPartNumberForLink");
  KDNIPsnNode_var spIPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_HR(spIPsnNode->SetCatiaPartNumber(usNewPartNumber, TRUE), "spIPsnNode->SetCatiaPartNumber");
  // The upload name follows only if it was the old part number. With "A-1" renamed to "A-2", an
  // upload name "A-1" becomes "A-2", and any other name is left alone.
  if (*pusCatiaFileToUpload == usOldPartNumber) *pusCatiaFileToUpload = usNewPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNChildPsnNodeForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;
  const KDNIPsnNode_var spIPsnNodeOnProduct(m_spIProduct);

  // The BOM type that decides isBom is asked only in BOM mode; the one that
  // decides the structure relation whenever there is a product.
  KDNBomType BomTypeOfAttr = KDN_BOM_TYPE_BOM;
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  if (!!m_spIProduct) {
    KDNIPsnNode_var spIPsnNode(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, 1, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
    if (UseBomPartStructure()) BomTypeOfAttr = BomType;
  }

  usXml += "<";
  usXml += m_usXmlTag;
  // The leading blank is needed because the tag name was appended without one.
  if (!!m_spIProduct && psn_nodes_xml::IsStandardPart(m_spIProduct)) usXml += " isStandardPart=\"true\" ";
  if (BomTypeOfAttr == KDN_BOM_TYPE_NONBOM) usXml += " isBom=\"false\" ";
  KDN_CHECK_HR(CloseProductStartTagInRequestXml(spIPsnNodeOnProduct, pusXmlString),
               "CloseProductStartTagInRequestXml");
  CATUnicodeString usPsnNodeXml;
  KDN_CHECK_HR(PsnNodeToXml(&usPsnNodeXml), "PsnNodeToXml");
  usXml += usPsnNodeXml;

  KDN_CHECK_HR(m_FilePdmNodeForSync.ToXml(pusXmlString, NULL, ""), "m_FilePdmNodeForSync.ToXml");
  // The part record is left out while its status is INVALID, whereas the file record above is
  // written in any case.
  if (m_PartPdmNodeForSync.GetPdmStatus() != KDN_PDM_STATUS_INVALID)
    KDN_CHECK_HR(m_PartPdmNodeForSync.ToXml(pusXmlString, NULL, ""), "m_PartPdmNodeForSync.ToXml");
  // In BOM mode a child that is not NONBOM gets no structure relation, unless the relation is to
  // be deleted: PDM still has to be told of that. A child without product keeps BomType INVALID
  // and so falls under the same rule.
  if (!UseBomPartStructure() || BomType == KDN_BOM_TYPE_NONBOM ||
      m_FileRelPdmNodeForSync.GetPdmStatus() == KDN_PDM_STATUS_TO_BE_DELETED)
    KDN_CHECK_HR(m_FileRelPdmNodeForSync.ToXml(pusXmlString, NULL, m_usInstanceInformation),
                 "m_FileRelPdmNodeForSync.ToXml");
  usXml += "</";
  usXml += m_usXmlTag;
  usXml += ">";
  KDN_RETURN_OK;
}

// The file element is required and a failed lookup ends the reading; the structure relation may be
// missing and then stays as it was. The part record is not updated here, although ToXml may have
// written it.
HRESULT KDNChildPsnNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::UpdateFromXml");
  KDN_CHECK_VAR(spIDOMElement);
  CATIDOMElement_var spIDOMElementOnFile;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "auxFilePdmNodeForSync", &spIDOMElementOnFile, FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_HR(m_FilePdmNodeForSync.UpdateFromXml(spIDOMElementOnFile), "m_FilePdmNodeForSync.UpdateFromXml");
  const CATIDOMElement_var spIDOMElementOnFileRel =
      psn_nodes_xml::OptionalElement(spIDOMElement, "structRelPdmNodeForSync");
  if (!!spIDOMElementOnFileRel)
    KDN_CHECK_HR(m_FileRelPdmNodeForSync.UpdateFromXml(spIDOMElementOnFileRel),
                 "m_FileRelPdmNodeForSync.UpdateFromXml");
  KDN_RETURN_OK;
}
