// The request fragment of product nodes: a child node's "psnNode" and
// "psnInstanceInformation" elements, and a product's
// synchronisation-information attributes.
//
// Every value is escaped once, right before it is written. The names of
// synchronisation-information attributes become XML attribute names: a name
// that is no XML name would break the request, so such an attribute is left
// out and the user is told.

#include "CATIPrdProperties.h"
#include "CATMathTransformation.h"
#include "KDNCatiaFileClass.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncRequestText.h"
#include "KDNTraceUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// Appends ' name="value"' per attribute (the value escaped), followed by
// usAfterQuote; a name that is no XML attribute name is left out with a
// warning for the user.
HRESULT AppendSyncInfoAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values,
                                 const char* pcAfterQuote, CATUnicodeString& ioXml)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::AddSyncInfoAttributesToRequestXml");
  // CATIA lists count from 1. Values is read with the index of Names and without a check of its
  // own, so callers must pass lists of equal length; both callers in this file compare the sizes
  // first.
  for (int i = 1; i <= Names.Size(); i++) {
    KDN_TRACE("(", i, "/", Names.Size(), "): '", Names[i], "' -> '", Values[i], "'");
    // A value can be escaped but a name cannot, so an unsuitable name can only be dropped. A colon
    // is refused too, because XML reads it as the end of a namespace prefix.
    if (!KDNXmlRequestText::IsXmlNameWithoutColon(Names[i])) {
      CATUnicodeString usText("synchronisation attribute name '");
      usText += Names[i];
      usText += "' is no XML name; the attribute is not sent";
      KDN_ERROR_TRACE_LINE(usText);
      CATError* pMessage = KDNMessageUtil::ProblemWithPsnNode(usText, KDN_MESSAGE_TYPE_WARNING);
      // The information list takes the message's reference.
      const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, 1);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDNErrorUtil::ForgetError(hr);
      // Only this attribute is dropped; the remaining ones are still written and the function can
      // still succeed.
      continue;
    }
    // The leading blank separates the attribute from the element name or from the attribute before
    // it. Name A with value 1 gives ' A="1"', plus whatever the caller wants after the quote.
    ioXml += " ";
    ioXml += Names[i];
    ioXml += "=\"";
    KDN_CHECK_HR(KDNSyncRequestText::AppendEscaped(ioXml, Values[i], 0),
                 "KDNStringUtil::ConvertDisplayStringToXmlString");
    ioXml += "\"";
    ioXml += pcAfterQuote;
  }
  KDN_RETURN_OK;
}

// A property getter of CATIPrdProperties that only traces its failure.
typedef HRESULT (CATIPrdProperties::*PrdGetter)(CATUnicodeString&);
// A failed getter yields an empty string, so the caller still writes the property, just without a
// value. The handle must not be null; PsnNodeToXml checks that before the first call.
CATUnicodeString ReadPrdProperty(const CATIPrdProperties_var& spIPrdProperties, PrdGetter pGetter,
                                 const char* pcGetterName, const CATIProduct_var& spIProduct)
{
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::PsnNodeToXml");
  CATUnicodeString usValue;
  // Calling through a member pointer needs the plain interface pointer. The handle keeps its
  // reference, so the pointer is not released here.
  CATIPrdProperties* pIPrdProperties = spIPrdProperties.operator->();
  const HRESULT hr = (pIPrdProperties->*pGetter)(usValue);
  if (FAILED(hr)) {
    KDN_TRACE("spIPrdProperties->", pcGetterName, " failed for '",
              KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIProduct), 0, 0, 0, 0), "'");
    KDNErrorUtil::ForgetError(hr);
    return CATUnicodeString();
  }
  return usValue;
}

}  // namespace

// Appends a "psnNode" element and, for an instance or a removed child, a "psnInstanceInformation"
// element. A node without a product gets the text "DELETED" for its values. Text is appended step
// by step, so after a failure the string holds an incomplete fragment and cannot be sent.
HRESULT KDNChildPsnNodeForSync::PsnNodeToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::PsnNodeToXml");
  KDN_CHECK_ASSERT(pusXmlString);
  // An alias of the caller's string: appending through usXml and through helpers that take
  // pusXmlString goes into the same text, so the order of the calls is the order in the request.
  CATUnicodeString& usXml = *pusXmlString;
  // Serves as the element name around the properties. Opening and closing tags, in both elements,
  // use this one value so that they match.
  const CATUnicodeString usProperties = KDNPdmSessionUtil::GetCatiaPropertiesAttr();
  const unsigned char bHasProduct = !!m_spIProduct ? TRUE : FALSE;

  // Opening tag.
  if (!bHasProduct) {
    usXml += "<psnNode>";
  } else {
    // Only a real product can be asked for its modified and activated state, so a removed child
    // gets the bare tag above.
    KDNIPsnNode_var spIPsnNode(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATBoolean bIsDirty = FALSE;
    KDN_CHECK_HR(spIPsnNode->DocumentIsDirty(&bIsDirty), "spIPsnNode->DocumentIsDirty");
    usXml += "<psnNode modified=\"";
    usXml += bIsDirty ? "true" : "false";
    usXml += "\" activated=\"";
    usXml += spIPsnNode->IsComponentActivated() ? "true" : "false";
    usXml += "\" >";
  }
  usXml += "<";
  usXml += usProperties;
  usXml += ">";

  // Part number.
  CATUnicodeString usPartNumber("DELETED");
  if (bHasProduct) {
    usPartNumber = m_spIProduct->GetPartNumber();
    // An empty part number is only traced; the request is still written, with an empty value.
    if (usPartNumber == "") KDN_TRACE("usPartNumber == \"\" !");
  }
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetCatiaPartNumberAttr(), usPartNumber),
               "KDNStringUtil::ConvertDisplayStringToXmlString");

  // Nomenclature, definition, description of the reference, revision.
  CATUnicodeString usNomenclature("DELETED"), usDefinition("DELETED"), usDescriptionRef("DELETED"),
      usRevision("DELETED");
  if (bHasProduct) {
    // Replaces "DELETED" before anything is read. An existing product that lacks the properties
    // interface, or whose getter fails, thus sends empty values and is not mistaken for a removed
    // one.
    usNomenclature = usDefinition = usDescriptionRef = usRevision = "";
    CATIPrdProperties_var spIPrdProperties(m_spIProduct);
    if (!spIPrdProperties) {
      KDN_TRACE("spIPrdProperties == NULL_var !");
    } else {
      usNomenclature = ReadPrdProperty(spIPrdProperties, &CATIPrdProperties::GetNomenclature, "GetNomenclature",
                                       m_spIProduct);
      usDefinition =
          ReadPrdProperty(spIPrdProperties, &CATIPrdProperties::GetDefinition, "GetDefinition", m_spIProduct);
      usDescriptionRef = ReadPrdProperty(spIPrdProperties, &CATIPrdProperties::GetDescriptionRef,
                                         "GetDescriptionRef", m_spIProduct);
      usRevision = ReadPrdProperty(spIPrdProperties, &CATIPrdProperties::GetRevision, "GetRevision", m_spIProduct);
    }
  }
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetNomenclatureAttr(), usNomenclature),
               "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetDefinitionAttr(), usDefinition),
               "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetDescriptionReferenceAttr(),
                                                  usDescriptionRef, TRUE),
               "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetRevisionAttr(), usRevision),
               "KDNStringUtil::ConvertDisplayStringToXmlString");

  // Origin of the reference.
  if (bHasProduct) {
    // The origin is asked of the reference product, not of the instance. If the reference does not
    // offer the interface, the origin is left out without an error.
    KDNIPsnNode_var spIPsnNodeOnReference(m_spIProduct->GetReferenceProduct());
    if (!!spIPsnNodeOnReference) {
      CATUnicodeString usOriginatedFromCad, usOriginatedFromPart;
      CATBoolean bFromDupStructure = FALSE;
      const HRESULT hr =
          spIPsnNodeOnReference->GetOriginatedFrom(&usOriginatedFromCad, &usOriginatedFromPart, &bFromDupStructure);
      // The origin is optional: a failed read is traced and the request goes on without it.
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnReference->GetOriginatedFrom");
        KDNErrorUtil::ForgetError(hr);
      } else if (usOriginatedFromCad != "") {
        // Both entries depend on the CAD origin alone. If that is set, the part origin is written
        // too, even when it is empty.
        KDN_CHECK_HR(KDNSyncRequestText::AppendSpacedProperty(usXml, "OriginatedFromCad", usOriginatedFromCad),
                     "KDNStringUtil::ConvertDisplayStringToXmlString");
        KDN_CHECK_HR(KDNSyncRequestText::AppendSpacedProperty(usXml, "OriginatedFromPart", usOriginatedFromPart),
                     "KDNStringUtil::ConvertDisplayStringToXmlString");
      }
    }
  }

  // File name (and, for a structure archive, its root and content file).
  CATUnicodeString usFileName("DELETED");
  if (bHasProduct) {
    KDNIPsnNode_var spIPsnNode(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usPdmNodeType;
    KDN_CHECK_HR(spIPsnNode->GetPdmNodeType(&usPdmNodeType, NULL, NULL, NULL, TRUE, static_cast<KDNContextProcess>(0)),
                 "spIPsnNode->GetPdmNodeType");
    unsigned char bIsArchive = FALSE;
    const KDNCatiaFileClass ArchiveClass = KDN_CATIAFILECLASS_RVQARCHIVE;
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(ArchiveClass, usPdmNodeType, &bIsArchive),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    // An archive has no reference file to ask, so its names are derived from the part number:
    // "P100" gives the file name "P100.RVQArchive" and the content file "P100.xml". The root part
    // number is written only in this case.
    if (bIsArchive) {
      usFileName = usPartNumber + ".RVQArchive";
      KDN_CHECK_HR(
          KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetArchiveRootPartNumberAttr(), usPartNumber),
          "KDNStringUtil::ConvertDisplayStringToXmlString");
      KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetArchiveContentFileNameAttr(),
                                                      usPartNumber + ".xml"),
                   "KDNStringUtil::ConvertDisplayStringToXmlString");
    } else {
      KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(m_spIProduct, &usFileName), "KDNFileUtil::GetReferenceFileName");
    }
  }
  // Written for removed children too, for which the name is still "DELETED".
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetFileNameAttr(), usFileName),
               "KDNStringUtil::ConvertDisplayStringToXmlString");

  // User-defined properties of the reference.
  if (bHasProduct) {
    KDNChangedCatiaPropertiesInfo AllUserDefProps;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetAllUserDefinedProperties(m_spIProduct, &AllUserDefProps),
                 "KDNPsnTreeUtil::GetAllUserDefinedProperties");
    CATListValCATUnicodeString PropNames, PropValues;
    // Collecting the properties must succeed, but failing to get them out as two lists only costs
    // the user-defined properties, not the request.
    const HRESULT hr = AllUserDefProps.GetChangedCatiaProperties(&PropNames, &PropValues);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "AllUserDefProps.GetChangedCatiaProperties");
      KDNErrorUtil::ForgetError(hr);
    } else {
      // Bounded by both lists, so surplus entries are ignored: three names with two values give
      // two properties.
      for (int i = 1; i <= PropNames.Size() && i <= PropValues.Size(); i++)
        KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, PropNames[i], PropValues[i]),
                     "KDNStringUtil::ConvertDisplayStringToXmlString");
    }
  }

  // The context product entry goes in last, while the properties element is still open; both
  // elements of the fragment end this way.
  KDN_CHECK_HR(KDNSyncRequestText::AppendContextProduct(usXml), "KDNStringUtil::ConvertDisplayStringToXmlString");
  usXml += "</";
  usXml += usProperties;
  usXml += "></psnNode>";

  // Instance information.
  if (!bHasProduct) {
    // A removed child has no position or attributes to read, so its instance element has neither a
    // matrix nor synchronisation attributes, just the instance name and unit marked "DELETED".
    usXml += "<psnInstanceInformation><";
    usXml += usProperties;
    usXml += ">";
    KDN_CHECK_HR(KDNXmlUtil::AddCatiaPropertyAttrToXml(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), "DELETED",
                                                       pusXmlString),
                 "KDNXmlUtil::AddCatiaPropertyAttrToXml");
    KDN_CHECK_HR(KDNXmlUtil::AddCatiaPropertyAttrToXml(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), "DELETED",
                                                       pusXmlString),
                 "KDNXmlUtil::AddCatiaPropertyAttrToXml");
    KDN_CHECK_HR(KDNSyncRequestText::AppendContextProduct(usXml), "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXml += "</";
    usXml += usProperties;
    usXml += "></psnInstanceInformation>";
    KDN_RETURN_OK;
  }
  // IsReference answers E_FAIL for a product that is an instance. With any other result the
  // fragment ends after "psnNode", since a reference has no instance data.
  if (m_spIProduct->IsReference() != E_FAIL) KDN_RETURN_OK;

  KDNIPsnNode_var spIPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  // The tag stays open here because the synchronisation attributes must come before its closing
  // bracket.
  usXml += "<psnInstanceInformation";
  CATListValCATUnicodeString SyncNames, SyncValues;
  const HRESULT hrSync = spIPsnNode->GetSyncInfoAttributes(&SyncNames, &SyncValues, FALSE, 0);
  // These attributes are optional: if they cannot be read, or the lists differ in length, the
  // element is written without them. AddSyncInfoAttributesToRequestXml fails in the same
  // situation.
  if (SUCCEEDED(hrSync) && SyncNames.Size() == SyncValues.Size()) {
    KDN_TRACE("instance sync attributes:");
    KDN_CHECK_HR(AppendSyncInfoAttributes(SyncNames, SyncValues, " ", usXml), "AppendSyncInfoAttributes");
  } else {
    // Also reached with a successful result when just the list lengths differ.
    KDNErrorUtil::ForgetError(hrSync);
  }
  usXml += ">";

  CATMathTransformation* pTrafo = NULL;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetTrafoMatrixFromPsnNode(m_spIProduct, &pTrafo),
               "KDNPsnTreeUtil::GetTrafoMatrixFromPsnNode");
  KDN_CHECK_ASSERT(pTrafo != NULL);
  // The matrix is handed over by pointer and has to be deleted here. The result is therefore kept
  // and checked only after the delete, as an early return from the check would leak the matrix.
  const HRESULT hrMatrix = KDNXmlUtil::AddCatiaMatrixToXml(*pTrafo, pusXmlString);
  delete pTrafo;
  KDN_CHECK_HR(hrMatrix, "KDNXmlUtil::AddCatiaMatrixToXml");
  // The properties element follows the matrix inside the instance element; it is a second one,
  // separate from that of "psnNode".
  usXml += "<";
  usXml += usProperties;
  usXml += ">";

  CATUnicodeString usInstanceName;
  KDN_CHECK_HR(spIPsnNode->GetInstanceName(&usInstanceName, NULL, NULL, NULL), "spIPsnNode->GetInstanceName");
  KDN_CHECK_HR(
      KDNXmlUtil::AddCatiaPropertyAttrToXml(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), usInstanceName,
                                            pusXmlString),
      "KDNXmlUtil::AddCatiaPropertyAttrToXml");

  CATIProduct_var spIProductInContext;
  // The original instance name is read from the instance as seen in its parent's context, while
  // the current name above comes from the product itself. Failing to get that view ends the
  // method.
  KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceInParentContext(m_spIProduct, &spIProductInContext),
               "GetInstanceInParentContext");
  KDNIPsnNode_var spPsnNodeInContext(spIProductInContext);
  KDN_CHECK_VAR(spPsnNodeInContext);
  CATUnicodeString usOriginalInstanceName;
  KDN_CHECK_HR(spPsnNodeInContext->GetOriginalInstanceName(&usOriginalInstanceName),
               "spPsnNodeInContext->GetOriginalInstanceName");
  KDN_CHECK_HR(KDNXmlUtil::AddCatiaPropertyAttrToXml("OriginalInstanceName", usOriginalInstanceName, pusXmlString),
               "KDNXmlUtil::AddCatiaPropertyAttrToXml");
  // Set by Add2DProductCopyFromRelId. It is empty if no relation matched or the name was
  // ambiguous, and then the attribute is left out entirely.
  if (m_us2DProductCopyFromRelId != "")
    KDN_CHECK_HR(
        KDNXmlUtil::AddCatiaPropertyAttrToXml("Copied2DProductRelId", m_us2DProductCopyFromRelId, pusXmlString),
        "KDNXmlUtil::AddCatiaPropertyAttrToXml");
  // An existing instance gets the fixed unit "1.0", where a removed child has "DELETED".
  KDN_CHECK_HR(KDNXmlUtil::AddCatiaPropertyAttrToXml(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), "1.0", pusXmlString),
               "KDNXmlUtil::AddCatiaPropertyAttrToXml");

  CATIPrdProperties_var spIPrdProperties(m_spIProduct);
  // Unlike the properties of the reference, which are sent empty when unreadable, the instance
  // description is left out if the interface is missing or the getter fails. An empty description
  // that was read is sent.
  if (!!spIPrdProperties) {
    CATUnicodeString usDescriptionInst;
    const HRESULT hr = spIPrdProperties->GetDescriptionInst(usDescriptionInst);
    if (SUCCEEDED(hr)) {
      KDN_CHECK_HR(KDNXmlUtil::AddCatiaPropertyAttrToXml(KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr(),
                                                         usDescriptionInst, pusXmlString),
                   "KDNXmlUtil::AddCatiaPropertyAttrToXml");
    } else {
      KDN_TRACE("spIPrdProperties->GetDescriptionInst failed: no instance description sent");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_CHECK_HR(KDNSyncRequestText::AppendContextProduct(usXml), "KDNStringUtil::ConvertDisplayStringToXmlString");
  usXml += "</";
  usXml += usProperties;
  usXml += "></psnInstanceInformation>";
  KDN_RETURN_OK;
}

// Writes bare attributes, so it must be called while a start tag in the request is still open,
// after the element name and before the closing bracket. The string is appended to, never cleared.
HRESULT KDNCatiaNodeForSync::AddSyncInfoAttributesToRequestXml(const KDNIPsnNode_var& spIPsnNode,
                                                              CATUnicodeString* pusRequestXmlString) const
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::AddSyncInfoAttributesToRequestXml");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pusRequestXmlString != NULL);
  CATListValCATUnicodeString Names, Values;
  // Here a failed read fails the whole call, whereas PsnNodeToXml goes on without the attributes
  // of an instance.
  KDN_CHECK_HR(spIPsnNode->GetSyncInfoAttributes(&Names, &Values, TRUE, 0), "spIPsnNode->GetSyncInfoAttributes");
  // Two lists of different length cannot be paired: nothing is written.
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  // Nothing is added after the quote; the blank in front of each attribute is enough to separate
  // them.
  KDN_CHECK_HR(AppendSyncInfoAttributes(Names, Values, "", *pusRequestXmlString), "AppendSyncInfoAttributes");
  KDN_RETURN_OK;
}
