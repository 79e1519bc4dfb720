// One relation to create, written as the object of a "createRelation" request.

#include "KDNCreateRelationInfo.h"

#include "KDNContainerXml.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmGraphUtil.h"

namespace {

// <a name="N">value escaped</a>
HRESULT AppendAttributeElement(const char* pcName, const CATUnicodeString& usValue, CATUnicodeString* pusXml)
{
  *pusXml += "<a name=\"";
  *pusXml += pcName;
  *pusXml += "\">";
  // The opening tag is already in the XML when the escaping fails, so after a failure the caller
  // has an unclosed element and must not use the string.
  const HRESULT hr = KDNContainerXml::AppendText(usValue, pusXml);
  if (FAILED(hr)) return hr;
  *pusXml += "</a>";
  return S_OK;
}

}  // namespace

// Leaves both nodes unset. SetPdmObjectNodes has to supply them before ToXml, which checks each
// one.
KDNCreateRelationInfo::KDNCreateRelationInfo() = default;

KDNCreateRelationInfo::KDNCreateRelationInfo(const CATUnicodeString& usRelationClass,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObject,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObject)
    : m_usRelationClass(usRelationClass),
      m_spIPdmObjNodeOnLeftObject(spIPdmObjNodeOnLeftObject),
      m_spIPdmObjNodeOnRightObject(spIPdmObjNodeOnRightObject)
{
  // A constructor has no return code, so a missing node is reported with the throwing form of the
  // check; SetPdmObjectNodes makes the same check with the returning form.
  KDN_DEBUG_SCOPE("KDNCreateRelationInfo::KDNCreateRelationInfo");
  KDN_CHECK_VAR_THROW(m_spIPdmObjNodeOnLeftObject);
  KDN_CHECK_VAR_THROW(m_spIPdmObjNodeOnRightObject);
}

// Delegates first, so both nodes are checked before any attribute is taken over.
KDNCreateRelationInfo::KDNCreateRelationInfo(const CATUnicodeString& usRelationClass,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObject,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObject,
                                             const KDNDialogAttributeList& RelationAttributeList)
    : KDNCreateRelationInfo(usRelationClass, spIPdmObjNodeOnLeftObject, spIPdmObjNodeOnRightObject)
{
  SetAttributes(RelationAttributeList);
}

KDNCreateRelationInfo::KDNCreateRelationInfo(const KDNCreateRelationInfo& iOther) = default;

KDNCreateRelationInfo& KDNCreateRelationInfo::operator=(const KDNCreateRelationInfo& iOther) = default;

KDNCreateRelationInfo::~KDNCreateRelationInfo()
{
  // Gives up the references to the nodes, left before right; the destructors of the members then
  // have nothing left to release.
  m_spIPdmObjNodeOnLeftObject = NULL_var;
  m_spIPdmObjNodeOnRightObject = NULL_var;
}

void KDNCreateRelationInfo::SetRelationClass(const CATUnicodeString& usRelationClass)
{
  m_usRelationClass = usRelationClass;
}

HRESULT KDNCreateRelationInfo::SetPdmObjectNodes(const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObject,
                                                 const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObject)
{
  KDN_DEBUG_SCOPE("KDNCreateRelationInfo::SetPdmObjectNodes");
  // Both arguments are checked before either member changes, so a missing node does not leave a
  // new left end combined with an old right end.
  KDN_CHECK_VAR(spIPdmObjNodeOnLeftObject);
  KDN_CHECK_VAR(spIPdmObjNodeOnRightObject);
  m_spIPdmObjNodeOnLeftObject = spIPdmObjNodeOnLeftObject;
  m_spIPdmObjNodeOnRightObject = spIPdmObjNodeOnRightObject;
  KDN_RETURN_OK;
}

void KDNCreateRelationInfo::SetAttributes(const KDNDialogAttributeList& RelationAttributeList)
{
  KDN_DEBUG_SCOPE("KDNCreateRelationInfo::SetAttributes");
  // An empty list is ignored rather than taken over: attributes set earlier stay, and this method
  // cannot be used to clear them.
  if (!RelationAttributeList.ContainsAttributes()) return;
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  // The value list carries pointers, so the containers are shared with the source list and must
  // outlive this object. As nothing is returned, a failure shows up only in the trace and the
  // attributes held so far remain.
  HRESULT hr = RelationAttributeList.GetList(&Names, &Values);
  KDN_CHECK_HR_TRACE(hr, "RelationAttributeList.GetList");
  if (FAILED(hr)) return;
  hr = m_RelationAttributeList.SetList(Names, Values);
  KDN_CHECK_HR_TRACE(hr, "m_RelationAttributeList.SetList");
}

// Appends the request object to whatever the string already holds. The order is relation class,
// class and key of the left node, class and key of the right node, relation attributes, and for a
// part on the left also its own XML. Since the pieces go straight into the caller's string, a
// failure halfway leaves an unfinished element in it, and the string has to be discarded.
HRESULT KDNCreateRelationInfo::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNCreateRelationInfo::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;

  usXml += "<o action=\"createRelation\">";
  HRESULT hr = AppendAttributeElement("Class", m_usRelationClass, &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");

  // The class name and the key are asked for through the general node interface. The assignment
  // queries for it and gives a null handler if the node is unset or does not support it, hence the
  // check before the first use.
  KDNIPdmNode_var spIPdmNodeOnLeftObject = m_spIPdmObjNodeOnLeftObject;
  KDN_CHECK_VAR(spIPdmNodeOnLeftObject);
  CATUnicodeString usLeftClass;
  hr = spIPdmNodeOnLeftObject->GetClassName(&usLeftClass);
  KDN_CHECK_HR(hr, "spIPdmNodeOnLeftObject->GetClassName");
  hr = AppendAttributeElement("Class1", usLeftClass, &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
  hr = AppendAttributeElement("Left", spIPdmNodeOnLeftObject->GetPdmKey(), &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");

  // Same steps for the other end. "Class2" goes with "Right" as "Class1" goes with "Left", so
  // swapping the nodes would reverse the relation in the request.
  KDNIPdmNode_var spIPdmNodeOnRightObject = m_spIPdmObjNodeOnRightObject;
  KDN_CHECK_VAR(spIPdmNodeOnRightObject);
  CATUnicodeString usRightClass;
  hr = spIPdmNodeOnRightObject->GetClassName(&usRightClass);
  KDN_CHECK_HR(hr, "spIPdmNodeOnRightObject->GetClassName");
  hr = AppendAttributeElement("Class2", usRightClass, &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
  hr = AppendAttributeElement("Right", spIPdmNodeOnRightObject->GetPdmKey(), &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");

  // TRUE asks for the enclosing dialog element. Without relation attributes nothing is added, not
  // even an empty dialog element.
  hr = m_RelationAttributeList.ToXml(&usXml, TRUE);
  KDN_CHECK_HR(hr, "m_RelationAttributeList.ToXml");

  CATBoolean bIsPartNode = FALSE;
  hr = KDNPdmGraphUtil::IsPartNode(m_spIPdmObjNodeOnLeftObject, &bIsPartNode, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  // Only a part on the left side is written out in full; for other nodes the class and key above
  // are all the request carries. The test is made on the left node only, the right one is never
  // expanded.
  if (bIsPartNode) {
    CATUnicodeString usLeftObjectXml;
    const CATBoolean bOn = TRUE, bOff = FALSE;
    hr = m_spIPdmObjNodeOnLeftObject->ToXml(&usLeftObjectXml, CATUnicodeString(), CATUnicodeString(), bOn, bOn, bOn,
                                            NULL, NULL, bOff);
    KDN_CHECK_HR(hr, "m_spIPdmObjNodeOnLeftObject->ToXml");
    // The node's XML goes in unescaped because it is markup already; escaping it would turn its
    // elements into plain text.
    usXml += "<leftObject>";
    usXml += usLeftObjectXml;
    usXml += "</leftObject>";
  }
  usXml += "</o>";
  KDN_RETURN_OK;
}

// No two relations count as equal, not even an object and itself, so a search by comparison never
// finds an entry. operator!= matches this by giving 1 in every case.
int KDNCreateRelationInfo::operator==(const KDNCreateRelationInfo& iOther) const { return 0; }

int KDNCreateRelationInfo::operator!=(const KDNCreateRelationInfo& iOther) const { return 1; }
