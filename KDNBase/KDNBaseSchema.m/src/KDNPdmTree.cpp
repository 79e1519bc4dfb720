// PDM trees of the schema.

#include "KDNPdmTree.h"

#include <string_view>

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

// A relation level ("pdmTreeRel", bRelation set) or an object level
// ("pdmTreeObj") with the levels directly below it.
struct KDNPdmTree::Level {
  bool bRelation = true;
  CATUnicodeString usClass;
  CATUnicodeString usDirection;                // relation levels
  CATUnicodeString usRelationship;             // relation levels, found on first use
  std::vector<CATUnicodeString> ClassNames;    // object levels: usClass split at "|"
  std::vector<std::unique_ptr<Level>> Children;
};

namespace {

typedef KDNPdmTree::Level Level;

// " name="value"" with the value escaped once.
CATUnicodeString Attribute(const char* iName, const CATUnicodeString& iValue) {
  return CATUnicodeString(" ") + iName + "=\"" + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(iValue, 0, 0) +
         "\"";
}

// Every name between two "|", in order; "" gives one empty name.
std::vector<CATUnicodeString> Split(const CATUnicodeString& iText) {
  std::vector<CATUnicodeString> names;
  std::u16string_view units = iText.GetUnits();
  size_t start = 0;
  while (true) {
    size_t bar = units.find(u'|', start);
    names.emplace_back(units.substr(start, bar == std::u16string_view::npos ? std::u16string_view::npos : bar - start));
    if (bar == std::u16string_view::npos) break;
    start = bar + 1;
  }
  return names;
}

// "{ A B }": the names each followed by a blank, between braces.
CATUnicodeString BraceForm(const std::vector<CATUnicodeString>& iNames) {
  CATUnicodeString usText("{ ");
  for (const auto& usName : iNames) usText += usName + " ";
  return usText + "}";
}

HRESULT ReadLevels(const CATIDOMElement_var& spIDOMElement, bool bRelations,
                   std::vector<std::unique_ptr<Level>>* pLevels) {
  KDN_DEBUG_SCOPE("KDNPdmTree::ReadLevels");
  CATListValCATBaseUnknown_var Elements;
  HRESULT hr = KDNXmlUtil::GetElements(spIDOMElement, bRelations ? "pdmTreeRel" : "pdmTreeObj", "", "", &Elements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int i = 1; i <= Elements.Size(); ++i) {
    CATIDOMElement_var spIDOMElementOnLevel = Elements[i];
    KDN_CHECK_VAR(spIDOMElementOnLevel);
    auto pLevel = std::make_unique<Level>();
    pLevel->bRelation = bRelations;
    hr = spIDOMElementOnLevel->GetAttribute("class", pLevel->usClass);
    KDN_CHECK_HR(hr, "spIDOMElementOnLevel->GetAttribute");
    if (bRelations) {
      hr = spIDOMElementOnLevel->GetAttribute("direction", pLevel->usDirection);
      KDN_CHECK_HR(hr, "spIDOMElementOnLevel->GetAttribute");
    } else {
      pLevel->ClassNames = Split(pLevel->usClass);
    }
    hr = ReadLevels(spIDOMElementOnLevel, !bRelations, &pLevel->Children);
    KDN_CHECK_HR(hr, "ReadLevels");
    pLevels->push_back(std::move(pLevel));
  }
  KDN_RETURN_OK;
}

HRESULT GetRelationship(Level* pPdmTreeRel, CATUnicodeString* pusRelationship) {
  KDN_DEBUG_SCOPE("KDNPdmTreeRel::GetRelationship");
  if (pPdmTreeRel->usRelationship.IsNull()) {
    HRESULT hr =
        KDNSchemaUtil::GetRelationship(pPdmTreeRel->usClass, pPdmTreeRel->usDirection, &pPdmTreeRel->usRelationship);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationship");
  }
  *pusRelationship = pPdmTreeRel->usRelationship;
  KDN_RETURN_OK;
}

HRESULT RecursiveToXml(Level* pLevel, CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveToXml");
  if (pLevel->bRelation) {
    CATUnicodeString usRelationship;
    HRESULT hr = GetRelationship(pLevel, &usRelationship);
    KDN_CHECK_HR(hr, "pPdmTreeRel->GetRelationship");
    *pusXml += CATUnicodeString("<pdmTreeRel") + Attribute("class", pLevel->usClass) +
               Attribute("direction", pLevel->usDirection) + Attribute("relationship", usRelationship) + ">";
  } else {
    *pusXml += CATUnicodeString("<pdmTreeObj") + Attribute("class", BraceForm(pLevel->ClassNames)) + ">";
  }
  for (auto& pChild : pLevel->Children) {
    HRESULT hr = RecursiveToXml(pChild.get(), pusXml);
    KDN_CHECK_HR(hr, "RecursiveToXml");
  }
  *pusXml += pLevel->bRelation ? "</pdmTreeRel>" : "</pdmTreeObj>";
  KDN_RETURN_OK;
}

HRESULT RecursiveCreateAsciiString(Level* pLevel, CATUnicodeString* pAsciiString) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveCreateAsciiString");
  if (pLevel->bRelation) {
    CATUnicodeString usRelationship;
    HRESULT hr = GetRelationship(pLevel, &usRelationship);
    KDN_CHECK_HR(hr, "pPdmTreeRel->GetRelationship");
    *pAsciiString += pLevel->usClass + " " + usRelationship + " ( ";
    for (auto& pChild : pLevel->Children) {
      hr = RecursiveCreateAsciiString(pChild.get(), pAsciiString);
      KDN_CHECK_HR(hr, "RecursiveCreateAsciiString (pPdmTreeObj)");
    }
    *pAsciiString += ") ";
  } else {
    *pAsciiString += BraceForm(pLevel->ClassNames) + " ";
    if (!pLevel->Children.empty()) {
      *pAsciiString += "( ";
      for (auto& pChild : pLevel->Children) {
        HRESULT hr = RecursiveCreateAsciiString(pChild.get(), pAsciiString);
        KDN_CHECK_HR(hr, "RecursiveCreateAsciiString (pPdmTreeRel)");
      }
      *pAsciiString += ") ";
    }
  }
  KDN_RETURN_OK;
}

// The relation levels at and below pLevel, depth first, each listed once.
void RecursiveGetRelPtrs(const Level* pLevel, std::vector<const Level*>* pTreeRels) {
  if (pLevel->bRelation) {
    bool bListed = false;
    for (const Level* pListed : *pTreeRels) bListed = bListed || pListed == pLevel;
    if (!bListed) pTreeRels->push_back(pLevel);
  }
  for (const auto& pChild : pLevel->Children) RecursiveGetRelPtrs(pChild.get(), pTreeRels);
}

}  // namespace

KDNPdmTree::KDNPdmTree() = default;

KDNPdmTree::~KDNPdmTree() = default;

KDNSchemaElementBase* KDNPdmTree::CreateObject() { return new KDNPdmTree(); }

void KDNPdmTree::Empty() {
  m_usName = "";
  m_usDisplayName = "";
  m_usAsciiString = "";
  m_PdmTreeRels.clear();
}

HRESULT KDNPdmTree::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPdmTree::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  hr = spIDOMElement->GetAttribute("displayName", m_usDisplayName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  hr = ReadLevels(spIDOMElement, true, &m_PdmTreeRels);
  KDN_CHECK_HR(hr, "ReadLevels");
  KDN_RETURN_OK;
}

int KDNPdmTree::GetPdmTreeRelCount() const { return static_cast<int>(m_PdmTreeRels.size()); }

HRESULT KDNPdmTree::ToAsciiString(CATUnicodeString* pusAsciiString) {
  KDN_DEBUG_SCOPE("KDNPdmTree::ToAsciiString");
  KDN_CHECK_ASSERT(pusAsciiString != NULL);
  if (m_usAsciiString.IsNull()) {
    // Built aside, so that a failure keeps no half-built text.
    CATUnicodeString usAsciiString;
    for (auto& pPdmTreeRel : m_PdmTreeRels) {
      usAsciiString += "( ";
      HRESULT hr = RecursiveCreateAsciiString(pPdmTreeRel.get(), &usAsciiString);
      KDN_CHECK_HR(hr, "RecursiveCreateAsciiString");
      usAsciiString += ") ";
    }
    m_usAsciiString = usAsciiString;
  }
  *pusAsciiString = m_usAsciiString;
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPdmTree::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usXml = CATUnicodeString("<pdmTree") + Attribute("name", m_usName) + ">";
  for (auto& pPdmTreeRel : m_PdmTreeRels) {
    HRESULT hr = RecursiveToXml(pPdmTreeRel.get(), &usXml);
    KDN_CHECK_HR(hr, "pPdmTreeRel->ToXmlString");
  }
  CATUnicodeString usAsciiString;
  HRESULT hr = ToAsciiString(&usAsciiString);
  KDN_CHECK_HR(hr, "ToAsciiString");
  usXml += CATUnicodeString("<pdmTreeAsciiString") + Attribute("value", usAsciiString) + "/></pdmTree>";
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::GetAllPdmTreeRels(CATListValKDNNodeRelationInfo* pNodeRelationInfoList,
                                      const unsigned char& bRecursive) {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetAllPdmTreeRels");
  KDN_CHECK_ASSERT(pNodeRelationInfoList != NULL);
  pNodeRelationInfoList->RemoveAll();
  std::vector<const Level*> PdmTreeRels;
  for (const auto& pPdmTreeRel : m_PdmTreeRels) {
    if (bRecursive)
      RecursiveGetRelPtrs(pPdmTreeRel.get(), &PdmTreeRels);
    else
      PdmTreeRels.push_back(pPdmTreeRel.get());
  }
  for (const Level* pPdmTreeRel : PdmTreeRels)
    pNodeRelationInfoList->Append(KDNNodeRelationInfo(pPdmTreeRel->usClass, pPdmTreeRel->usDirection));
  pNodeRelationInfoList->RemoveDuplicates();
  KDN_RETURN_OK;
}
