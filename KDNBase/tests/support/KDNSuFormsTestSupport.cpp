// The fakes and the schema of the tests of context actions, forms, dialog
// information and embedded attributes (KDNSuFormsTestSupport.h).

#include "KDNSuFormsTestSupport.h"

#include "CATError.h"
#include "KDNGlobVarsFakes.h"
#include "KDNMessageUtil.h"
#include "KDNNameValueListAttr.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

// ---- the node ------------------------------------------------------------------------------------

CATImplementClass(KDNSuFormsNode, Implementation, KDNDumpFakeObjNode, CATNull);
// Each of these lines lets QueryInterface answer for the named interface with the node object
// itself, without a separate TIE object. That requires KDNSuFormsNode to derive from the interface
// in C++; an interface added to the class needs its own line here before a handle of that type can
// be obtained.
CATImplementBOA(KDNINode, KDNSuFormsNode);
CATImplementBOA(KDNIPdmNode, KDNSuFormsNode);
CATImplementBOA(KDNIPdmObjNode, KDNSuFormsNode);
CATImplementBOA(KDNINodeAttributes, KDNSuFormsNode);

// The new object starts with one reference, which belongs to the caller. CreatePdmObjNode shows
// the pattern: store the node in a handle, then call Release. The description is the name under
// which NotDefined reports this node.
KDNSuFormsNode* KDNSuFormsNode::New(const char* iDescription) {
  KDNSuFormsNode* pNode = new KDNSuFormsNode();
  pNode->m_usDescription = iDescription;
  return pNode;
}

// A test sets m_hrSchemaNode to a failure code to play a node whose schema lookup fails; the
// output pointer is then left alone. Otherwise m_pSchemaNode is passed on as it is, without an
// added reference, and a null value there still comes with S_OK.
HRESULT KDNSuFormsNode::GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) {
  if (!ppSchemaNode) return E_INVALIDARG;
  if (FAILED(m_hrSchemaNode)) return m_hrSchemaNode;
  *ppSchemaNode = m_pSchemaNode;
  return S_OK;
}

// Building the handle asks the argument for CATIDOMElement. An object without that interface, or a
// null argument, gives a null handle, which is stored with S_OK and so clears the element. With
// m_bRefuseXmlElement set the call fails and the earlier element stays.
HRESULT KDNSuFormsNode::SetXmlElement(const CATBaseUnknown_var& spXmlElement) {
  const CATIDOMElement_var spIDOMElement(spXmlElement);
  if (m_bRefuseXmlElement) return E_FAIL;
  m_spXmlElement = spIDOMElement;
  return S_OK;
}

// S_OK does not mean that there is an element: before a successful SetXmlElement the caller
// receives a null handle.
HRESULT KDNSuFormsNode::GetXmlElement(CATBaseUnknown_var* pspXmlElement) {
  if (!pspXmlElement) return E_INVALIDARG;
  *pspXmlElement = m_spXmlElement;
  return S_OK;
}

// Shared by the getters and the string setter, so a missing attribute and one of the wrong kind
// give the same error, made of the node's description and the attribute name.
HRESULT KDNSuFormsNode::NotDefined(const CATUnicodeString& usAttrName) const {
  return CATError::GetReturn(2, KDNMessageUtil::AttributeNotDefinedError(m_usDescription, usAttrName));
}

// Locate gives a position counted from 1, or 0 when the name is absent. Names of all kinds share
// this list: for a list attribute this answers TRUE although GetStringAttributeValue without
// bFirstListValue reports it as not defined.
HRESULT KDNSuFormsNode::AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) {
  if (!pbIsDefined) return E_INVALIDARG;
  *pbIsDefined = m_Attributes.m_Names.Locate(usAttrName) != 0 ? TRUE : FALSE;
  return S_OK;
}

HRESULT KDNSuFormsNode::GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                                CATBoolean bFirstListValue, CATBoolean bDisplayValue) {
  if (!pusValue) return E_INVALIDARG;
  // Noted before the lookup, so a test can check which flag was passed even when the call fails
  // afterwards. The flag has no influence on the value returned.
  m_bLastDisplayValue = bDisplayValue;
  // The kind name given to Find has to match the class in the cast, because static_cast checks
  // nothing at run time. The same pairing is used in the pointer getters below.
  if (KDNStringAttr* pStringAttr = static_cast<KDNStringAttr*>(m_Attributes.Find(usAttrName, "GenericString")))
    return pStringAttr->GetValue(pusValue);
  KDNSimpleListAttr* pListAttr = static_cast<KDNSimpleListAttr*>(m_Attributes.Find(usAttrName, "GenericSimpleList"));
  // A list attribute answers as a string just when the caller asks for the first value. For a list
  // holding steel and brass, TRUE gives steel and FALSE gives the not-defined error.
  if (!bFirstListValue || !pListAttr) return NotDefined(usAttrName);
  CATListValCATUnicodeString Values;
  HRESULT hr = pListAttr->GetValues(&Values);
  // After this check an empty list is a success with an empty string. CATIA lists count from 1, so
  // the size test guards the access to the first value.
  if (FAILED(hr)) return hr;
  *pusValue = Values.Size() > 0 ? Values[1] : CATUnicodeString();
  return S_OK;
}

// Creates a missing string attribute on the fly instead of failing, so tests can store values
// without preparing each name. An existing string attribute just gets the new value, and a name
// already taken by another kind is refused, which keeps one name from having two kinds.
HRESULT KDNSuFormsNode::SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) {
  KDNStringAttr* pStringAttr = static_cast<KDNStringAttr*>(m_Attributes.Find(usAttrName, "GenericString"));
  if (!pStringAttr) {
    if (m_Attributes.m_Names.Locate(usAttrName) != 0) return NotDefined(usAttrName);  // of another kind
    // The name is put between quotes in XML text, where a raw ampersand or quote would not be well
    // formed, so it is converted first.
    const CATUnicodeString usName = KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usAttrName, 0, 0);
    const std::string Xml = "<a name=\"" + usName.ConvertToStdString() + "\"/>";
    m_Attributes.AddString(Xml.c_str());
    // Searches with the unconverted name, because parsing turns the XML form back into the
    // original. If the attribute cannot be found now, creation did not work and the call ends with
    // E_FAIL.
    pStringAttr = static_cast<KDNStringAttr*>(m_Attributes.Find(usAttrName, "GenericString"));
    if (!pStringAttr) return E_FAIL;
  }
  return pStringAttr->SetValue(usValue);
}

// Hands out the attribute that Find returns, not a copy made here. On a miss or a wrong kind the
// output is set to null before the error is returned, unlike in GetStringAttributeValue, which
// leaves its output alone. The two getters below follow the same rule.
HRESULT KDNSuFormsNode::GetSimpleListAttributePtr(const CATUnicodeString& usAttrName,
                                                  KDNSimpleListAttr** ppSimpleListAttr) {
  if (!ppSimpleListAttr) return E_INVALIDARG;
  *ppSimpleListAttr = static_cast<KDNSimpleListAttr*>(m_Attributes.Find(usAttrName, "GenericSimpleList"));
  return *ppSimpleListAttr ? S_OK : NotDefined(usAttrName);
}

HRESULT KDNSuFormsNode::GetNameValueListAttributePtr(const CATUnicodeString& usAttrName,
                                                     KDNNameValueListAttr** ppNameValueListAttr) {
  if (!ppNameValueListAttr) return E_INVALIDARG;
  *ppNameValueListAttr =
      static_cast<KDNNameValueListAttr*>(m_Attributes.Find(usAttrName, "GenericNameValueList"));
  return *ppNameValueListAttr ? S_OK : NotDefined(usAttrName);
}

HRESULT KDNSuFormsNode::GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) {
  if (!ppObjectAttr) return E_INVALIDARG;
  *ppObjectAttr = static_cast<KDNObjectAttr*>(m_Attributes.Find(usAttrName, "GenericObject"));
  return *ppObjectAttr ? S_OK : NotDefined(usAttrName);
}

// ---- the container -----------------------------------------------------------------------------

CATImplementClass(KDNSuFormsNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNodeCont, KDNSuFormsNodeCont);
CATImplementBOA(KDNINodeCont, KDNSuFormsNodeCont);

// Order matters: a null output is refused without a record, then the request is noted in
// m_Created, and after that the failure switch applies. A test therefore also sees the key and the
// register flag of a creation that failed. m_bFailCreate wins over m_bCreateThing when both are
// set.
HRESULT KDNSuFormsNodeCont::CreatePdmObjNode(const CATUnicodeString& usKey,
                                             CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode) {
  if (!pspBaseUnknownOnNewNode) return E_INVALIDARG;
  m_Created.emplace_back(usKey.ConvertToStdString(), bRegisterNode != FALSE);
  if (m_bFailCreate) return E_FAIL;
  // Hands out a KDNGVFakeThing instead of a forms node, so that a test can see how the caller
  // copes with another kind of object. The key is recorded but not given to the object.
  if (m_bCreateThing) {
    KDNGVFakeThing* pThing = KDNGVFakeThing::New();
    *pspBaseUnknownOnNewNode = pThing;
    pThing->Release();
    return S_OK;
  }
  // This description turns up in the not-defined errors of nodes made here. The cast to
  // KDNIPdmNode in the assignment below fixes which interface base of the node the handle is built
  // from.
  KDNSuFormsNode* pNode = KDNSuFormsNode::New("dialog values");
  pNode->m_usKey = usKey;
  // Passes the container's switch on to the node, so a test can make SetXmlElement fail on a node
  // that it never creates itself.
  pNode->m_bRefuseXmlElement = m_bRefuseXmlElement;
  *pspBaseUnknownOnNewNode = static_cast<KDNIPdmNode*>(pNode);
  // The handle has taken its own reference by now, so the count goes from 1 to 2 and back to 1,
  // and the handle is left as sole owner. Releasing before the assignment would destroy the node.
  pNode->Release();
  return S_OK;
}

// ---- XML -----------------------------------------------------------------------------------------

CATIDOMElement_var KDNSuFormsParse(const std::string& iXml) { return kdn_test::ParseRoot(iXml.c_str(), false); }

// Keeps two cases apart for the expectations: a missing element gives a fixed marker text, while
// an element without children gives an empty string. An element that holds the text steel gives
// steel.
std::string KDNSuFormsTextOf(const CATIDOMElement_var& spElement, const char* iTag) {
  CATIDOMElement_var spFound = kdn_test::Descendant(spElement, iTag);
  if (!spFound) return "<none>";
  // The text of the element's first child (a single text node here).
  CATIDOMNode_var spText;
  // Reads the first child alone, so text split over several nodes, or text after a child element,
  // is not joined.
  spFound->GetFirstChild(spText);
  if (!spText) return "";
  CATUnicodeString usText;
  spText->GetNodeValue(usText);
  return usText.ConvertToStdString();
}

// ---- the schema ----------------------------------------------------------------------------------

const char* const KDNSuFormsSchemaXml = R"XML(
    <attribute name="corrpart" displayName="Corresponding part" kdnAttrInfo="CorrespondingPart"/>
    <attribute name="item_number" displayName="Item number"/>
    <dataSource name="Actions" type="ValueList">
      <value name="None" actionFromServer="NoPart"/>
      <value name="Create" actionFromServer="Create" actionDataFromServer="Part"/>
      <value name="CreateAgain" actionFromServer="Create" actionDataFromServer="Part"/>
      <value name="Query" actionFromServer="Query" actionDataFromServer=""/>
      <value name="Plain"/>
    </dataSource>
    <dataSource name="Twins" type="ValueList">
      <value name="A" value="first"/>
      <value name="B" value="second"/>
      <value name="A" value="third"/>
    </dataSource>
    <dataSource name="Nothing" type="ValueList"/>
    <dataSource name="DefaultDatabase" type="PdmSessionAttrSingleValue"/>
    <object name="Part" displayName="Part" icon="I_Part">
      <action name="Load"/>
      <action name="CheckIn"/>
      <contextAction name="CheckIn" removeFromCatiaWindow="true"/>
      <contextAction name="CheckOut"/>
      <contextAction name="LoadStructure"/>
      <contextAction name="Expand" defaultAction="True"/>
      <contextAction name="OpenInAras" defaultAction="true"/>
      <contextAction name="Properties" defaultAction="true"/>
      <contextAction name="Properties" removeFromCatiaWindow="true"/>
      <contextAction name="DuplicateSupersede"/>
      <contextAction name="SetPdmType" removeFromCatiaWindow="TRUE"/>
      <description>
        <descAttribute name="item_number"/>
        <descAttribute name="material" embeddedObjAttr="design" embeddedAttribute="material"/>
        <descAttribute name="material" embeddedObjAttr="other" embeddedAttribute="x"/>
        <descAttribute name="halfset" embeddedObjAttr="design"/>
        <descAttribute name="firstTag" embeddedObjAttr="design" embeddedAttribute="tags"/>
        <descAttribute name="noObject" embeddedObjAttr="missing" embeddedAttribute="material"/>
      </description>
      <form name="Create">
        <formAttribute name="item_number"/>
      </form>
      <form name="Create">
        <formAttribute name="name"/>
      </form>
      <form name="Sync">
        <formAttribute name="item_number"/>
        <formAttribute name="corrpart" widgetType="Combo">
          <dataSource name="inline" type="ValueList">
            <value name="new" actionFromServer="Create"/>
          </dataSource>
        </formAttribute>
      </form>
      <form name="SyncWithoutSource">
        <formAttribute name="corrpart"/>
      </form>
      <form name="SyncInFrame">
        <frame name="inner">
          <formAttribute name="corrpart">
            <dataSource name="framed" type="ValueList"/>
          </formAttribute>
        </frame>
      </form>
    </object>
    <object name="Example" displayName="Example" icon="I_Example">
      <contextAction name="CheckIn" removeFromCatiaWindow="true"/>
      <contextAction name="CheckOut"/>
    </object>
    <object name="Document" displayName="Document" icon="I_Document"/>
    <relation name="Part" displayName="Part link" icon="I_Link" createAllowed="true" expandAllowed="true">
      <form name="OnlyOnRelation"/>
    </relation>
    <relation name="Part BOM" displayName="BOM" icon="I_Bom" createAllowed="true" expandAllowed="true">
      <form name="BomForm"/>
    </relation>
    <form name="Dialog" info="first"/>
    <form name="Dialog" info="second"/>
)XML";
