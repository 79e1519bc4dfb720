// Requests to the PDM server: what a request tells the server about a CATIA
// product (its placement matrix, single properties, the properties block with
// its "modified" flag).

#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// CATIA's nomenclature, definition, reference description and revision of
// the product (an instance answers those of its reference): E_NOINTERFACE
// when the product has no such properties, else the first getter's failure
// (no error object: the caller names the call).
HRESULT XmlRequestProductProperties(const CATIProduct_var& spIProduct, CATUnicodeString* pusNomenclature,
                                    CATUnicodeString* pusDefinition, CATUnicodeString* pusDescriptionRef,
                                    CATUnicodeString* pusRevision) {
  // Assigning the product to the other interface's smart pointer queries for it, and a null result
  // means it is not supported. That case has its own code because CatiaPropertiesToXml reports it
  // through NoInterfaceReturn instead of its usual check.
  const CATIPrdProperties_var spIPrdProperties(spIProduct);
  if (!spIPrdProperties) return E_NOINTERFACE;
  HRESULT hr = spIPrdProperties->GetNomenclature(*pusNomenclature);
  // Each getter runs only while the previous ones succeeded. If GetDefinition fails, for example,
  // the description and the revision keep whatever the caller passed in, so the outputs count only
  // when the result is a success.
  if (SUCCEEDED(hr)) hr = spIPrdProperties->GetDefinition(*pusDefinition);
  if (SUCCEEDED(hr)) hr = spIPrdProperties->GetDescriptionRef(*pusDescriptionRef);
  if (SUCCEEDED(hr)) hr = spIPrdProperties->GetRevision(*pusRevision);
  return hr;
}

// The matrix positions 11 to 44, row by row; -1 for the fixed fourth column
// ("0", the last row's "1"), else the coefficient of the transformation.
const int kXmlRequestMatrixCoefficients[16] = {0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1};
// Runs parallel to the coefficient table above, so both must keep the same order: entry 6 is
// position "23" and takes coefficient 5, entry 12 is position "41" and takes coefficient 9.
const char* const kXmlRequestMatrixIndices[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                                  "31", "32", "33", "34", "41", "42", "43", "44"};

// The "modified" flag: the document is dirty, or (when new generations are
// propagated) a child instance recorded at load has a relation that carries
// an as-saved id.
HRESULT XmlRequestModifiedFlag(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusFlag) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CatiaPropertiesToXml");
  CATBoolean bIsDirty = FALSE;
  HRESULT hr = spIPsnNode->DocumentIsDirty(&bIsDirty);
  // Not knowing whether the document is dirty is an error, not a "false": the server must not be
  // told that nothing changed on a guess.
  KDN_CHECK_HR(hr, "spIPsnNode->DocumentIsDirty");
  *pusFlag = "false";
  // A dirty document settles the flag, so the walk over the child relations below is skipped.
  if (bIsDirty) {
    *pusFlag = "true";
    KDN_RETURN_OK;
  }
  // As-saved ids matter only while new generations are propagated; otherwise a clean document
  // stays "false".
  if (!KDNPdmSessionUtil::PropagateNewGen()) KDN_RETURN_OK;

  CATUnicodeString usPartNumber;
  hr = spIPsnNode->GetCatiaPartNumber(&usPartNumber, FALSE);
  // A part number that cannot be read is tolerated here: the lookup goes on with an empty one.
  // CatiaPropertiesToXml is stricter and refuses an empty part number for the block itself.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usPartNumber = "";
  }
  CATListValCATUnicodeString ChildInstanceInfos;
  hr = g_KDNLoadManager.GetChildInstanceInfosAtLoad(usPartNumber, &ChildInstanceInfos, 0, NULL);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.GetChildInstanceInfosAtLoad");
  // CATIA lists count from 1 to Size() inclusive.
  for (int i = 1; i <= ChildInstanceInfos.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode;
    hr = g_KDNLoadManager.GetPdmRelationForInstance(ChildInstanceInfos[i], &spIPdmRelNode);
    // A child without a recorded relation says nothing about changes, so it is passed over and the
    // remaining children still get their turn.
    if (FAILED(hr) || !spIPdmRelNode) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATUnicodeString usAsSavedId;
    CATBoolean bExists = FALSE;
    hr = spIPdmRelNode->GetKdnInfoAttr("KdnAsSavedId", &usAsSavedId, FALSE, &bExists, TRUE);
    KDNErrorUtil::ForgetError(hr);
    // Only a successful read with a non-empty text counts. An id that is missing, empty or
    // unreadable leaves the flag as it is.
    if (SUCCEEDED(hr) && usAsSavedId.GetLengthInChar() > 0) {
      *pusFlag = "true";
      // One such child is enough; further ones could not change the answer.
      break;
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

// Appends one element with sixteen attribute elements, one for each position of the 4x4 matrix.
// The text is built in a local string and added to the request in one step at the end, after
// whatever the request already holds.
HRESULT KDNXmlUtil::AddCatiaMatrixToXml(const CATMathTransformation& Trafo, CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddCatiaMatrixToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  double Coef[12];
  // GetCoef fills twelve doubles, which fixes the size of Coef and the range 0 to 11 of the
  // non-negative entries in the coefficient table.
  Trafo.GetCoef(Coef);
  const CATUnicodeString usTag = KDNPdmSessionUtil::GetCatiaMatrixTag();
  const CATUnicodeString usPrefix = KDNPdmSessionUtil::GetCatiaMatrixAttr();

  CATUnicodeString usMatrix("<");
  usMatrix += usTag;
  usMatrix += ">\n";
  for (int i = 0; i < 16; i++) {
    const int iCoef = kXmlRequestMatrixCoefficients[i];
    // The fixed column never reads Coef, as -1 would index before the array. Positions 3, 7 and 11
    // give "0", and position 15, the corner "44", gives "1".
    const CATUnicodeString usValue =
        iCoef >= 0 ? KDNXmlRequestText::Number(Coef[iCoef]) : CATUnicodeString(i == 15 ? "1" : "0");
    // The name is the session's prefix followed by the position: with prefix P, i = 4 writes P21
    // with the value of Coef[3].
    KDNXmlRequestText::AppendAttrElement(usMatrix, usPrefix + kXmlRequestMatrixIndices[i], usValue);
  }
  usMatrix += "</";
  usMatrix += usTag;
  usMatrix += ">\n";
  *pusXmlRequest += usMatrix;
  KDN_RETURN_OK;
}

// Appends a single name and value element. The name must not be empty, while an empty value is
// accepted. CreateRequestXml also uses it, for the clearance of a neighbourhood expansion.
HRESULT KDNXmlUtil::AddCatiaPropertyAttrToXml(const CATUnicodeString& usPropName, const CATUnicodeString& usValue,
                                              CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddCatiaPropertyAttrToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_ASSERT(usPropName != "");
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, usPropName, usValue);
  KDN_RETURN_OK;
}

// Appends the properties block of one product. With an empty usEnclosingTag the block stands
// alone, without the wrapping element and its flag. The caller's string is touched only by the
// last append, so a failed call leaves it as it was.
HRESULT KDNXmlUtil::CatiaPropertiesToXml(const CATIProduct_var& spIProduct, CATUnicodeString* pusXmlString,
                                         const CATUnicodeString& usEnclosingTag) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CatiaPropertiesToXml");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  // The same object must answer as product and as node: the properties come from the first
  // interface, while origin, node type and dirty state come from the second.
  const KDNIPsnNode_var spIPsnNode = spIProduct;
  KDN_CHECK_VAR(spIPsnNode);

  // Everything is read first: a property that cannot be read fails the
  // request before anything of the block is written, so that no property
  // goes to the server empty because its reading failed.
  CATUnicodeString usModified;
  // The flag has its only place on the enclosing element, so the dirty check and the walk over
  // child relations are spared when there is none.
  if (usEnclosingTag.GetLengthInChar() > 0) {
    HRESULT hr = XmlRequestModifiedFlag(spIPsnNode, &usModified);
    KDN_CHECK_HR(hr, "spIPsnNode->DocumentIsDirty");
  }

  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  // The part number identifies the product in the block, so an empty one is refused instead of
  // being sent.
  KDN_CHECK_ASSERT(usPartNumber != "");
  CATUnicodeString usNomenclature, usDefinition, usDescriptionRef, usRevision;
  HRESULT hr = XmlRequestProductProperties(spIProduct, &usNomenclature, &usDefinition, &usDescriptionRef, &usRevision);
  // Must stand before the general check, which would otherwise catch this code too and name the
  // getters as the failing call.
  if (hr == E_NOINTERFACE) return KDNErrorUtil::NoInterfaceReturn("spIPrdProperties", __FILE__, __LINE__);
  KDN_CHECK_HR(hr, "spIPrdProperties->GetProperties");
  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetReferenceFileName(spIProduct, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetReferenceFileName");

  KDNChangedCatiaPropertiesInfo UserDefinedProperties;
  hr = KDNPsnTreeUtil::GetAllUserDefinedProperties(spIProduct, &UserDefinedProperties);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetAllUserDefinedProperties");
  CATListValCATUnicodeString UdpNames, UdpValues;
  hr = UserDefinedProperties.GetChangedCatiaProperties(&UdpNames, &UdpValues);
  KDN_CHECK_HR(hr, "UserDefinedProperties.GetChangedCatiaProperties");
  // The loop that writes these properties runs over the names and uses the same index for the
  // values, so lists of different length would pair wrongly or read past the end.
  KDN_CHECK_ASSERT(UdpNames.Size() == UdpValues.Size());

  CATUnicodeString usOriginatedFromCad, usOriginatedFromPart;
  CATBoolean bFromDupStructure = FALSE;
  hr = spIPsnNode->GetOriginatedFrom(&usOriginatedFromCad, &usOriginatedFromPart, &bFromDupStructure);
  KDN_CHECK_HR(hr, "spIPsnNode->GetOriginatedFrom");

  CATUnicodeString usNodeType, usComponentName, usSpecType;
  hr = spIPsnNode->GetPsnNodeType(&usNodeType, NULL, &usComponentName, &usSpecType);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPsnNodeType");

  // Decides twice: whether the node type is read here and whether "CadIsBomNode" is written
  // further down. Both places must use the same condition, or the element would carry the initial
  // FALSE instead of an answer from the node.
  const unsigned char bWithBomFlag =
      KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::UseNonBom3DCadDocs();
  CATBoolean bIsNonBomNode = FALSE;
  if (bWithBomFlag) {
    CATUnicodeString usPdmNodeType;
    hr = spIPsnNode->GetPdmNodeType(&usPdmNodeType, NULL, &bIsNonBomNode, NULL, FALSE,
                                    static_cast<KDNContextProcess>(0));
    KDN_CHECK_HR(hr, "spIPsnNode->GetPdmNodeType");
  }

  CATUnicodeString usBlock;
  if (usEnclosingTag.GetLengthInChar() > 0) {
    usBlock += "<";
    usBlock += usEnclosingTag;
    usBlock += " modified=\"";
    usBlock += usModified;
    usBlock += "\" >";
  }
  const CATUnicodeString usPropertiesTag = KDNPdmSessionUtil::GetCatiaPropertiesAttr();
  usBlock += "<";
  usBlock += usPropertiesTag;
  usBlock += ">";
  KDNXmlRequestText::AppendAttrElement(usBlock, KDNPdmSessionUtil::GetCatiaPartNumberAttr(), usPartNumber);
  KDNXmlRequestText::AppendAttrElement(usBlock, KDNPdmSessionUtil::GetNomenclatureAttr(), usNomenclature);
  KDNXmlRequestText::AppendAttrElement(usBlock, KDNPdmSessionUtil::GetDefinitionAttr(), usDefinition);
  // The reference description keeps its line breaks and tabs.
  usBlock += "<a name=\"";
  // Written by hand because AppendAttrElement takes the plain value and leaves no choice of
  // escaping. The name still gets the ordinary escaping.
  usBlock += KDNXmlRequestText::Escaped(KDNPdmSessionUtil::GetDescriptionReferenceAttr());
  usBlock += "\">";
  usBlock += KDNXmlRequestText::EscapedKeepingControls(usDescriptionRef);
  usBlock += "</a>";
  KDNXmlRequestText::AppendAttrElement(usBlock, KDNPdmSessionUtil::GetRevisionAttr(), usRevision);
  KDNXmlRequestText::AppendAttrElement(usBlock, KDNPdmSessionUtil::GetFileNameAttr(), usFileName);

  for (int i = 1; i <= UdpNames.Size(); i++) KDNXmlRequestText::AppendAttrElement(usBlock, UdpNames[i], UdpValues[i]);
  // The CAD origin alone decides about the pair: once it is set, the part origin is written too,
  // even if it is empty.
  if (usOriginatedFromCad.GetLengthInChar() > 0) {
    usBlock += "<a name= \"OriginatedFromCad\">";
    usBlock += KDNXmlRequestText::Escaped(usOriginatedFromCad);
    usBlock += "</a><a name= \"OriginatedFromPart\">";
    usBlock += KDNXmlRequestText::Escaped(usOriginatedFromPart);
    usBlock += "</a>";
  }
  // The two context elements appear only when the session has a context product method configured.
  // They are then written together, whether or not a value was found.
  if (KDNPdmSessionUtil::ContextProductMethod().GetLengthInChar() > 0) {
    CATUnicodeString usContextProduct, usContextProductId;
    KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
    usBlock += "<a name= \"ContextProduct\">";
    usBlock += KDNXmlRequestText::Escaped(usContextProduct);
    usBlock += "</a><a name= \"ContextProductId\">";
    usBlock += KDNXmlRequestText::Escaped(usContextProductId);
    usBlock += "</a>";
  }
  usBlock += "<a name=\"CadComponentName\" >";
  usBlock += KDNXmlRequestText::Escaped(usComponentName);
  usBlock += "</a><a name=\"CadPsnSpecType\" >";
  usBlock += KDNXmlRequestText::Escaped(usSpecType);
  usBlock += "</a>";
  if (bWithBomFlag) {
    usBlock += "<a name=\"CadIsBomNode\" >";
    // The sense is turned round: the node answers whether it is not a BOM node, the element says
    // whether it is one. A non-BOM node therefore gives "false".
    usBlock += bIsNonBomNode ? "false" : "true";
    usBlock += "</a>";
  }
  usBlock += "</";
  usBlock += usPropertiesTag;
  usBlock += ">";
  // Same condition as for the opening tag, so that both tags are present or both absent.
  if (usEnclosingTag.GetLengthInChar() > 0) {
    usBlock += "</";
    usBlock += usEnclosingTag;
    usBlock += ">";
  }
  *pusXmlString += usBlock;
  KDN_RETURN_OK;
}
