// The list views of the query dialogs' result lists.

#include "KDNListViewObject.h"

#include <string>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const s_pcListType = "CATListOfCATUnicodeString";
const char* const s_pcSingleType = "CATUnicodeString";

// An item as it stands between its braces: "{", "}" and "\" get a "\".
std::string EscapeListItem(const std::string& sItem) {
  std::string sOut;
  sOut.reserve(sItem.size());
  for (char c : sItem) {
    if (c == '{' || c == '}' || c == '\\') sOut += '\\';
    sOut += c;
  }
  return sOut;
}

// The text the XML carries: markup escaped once, as every XML writer of the
// program escapes it.
CATUnicodeString XmlText(const CATUnicodeString& usText) {
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usText, TRUE, FALSE);
}

HRESULT ReadAttribute(const CATIDOMElement_var& spElement, const char* pcName, CATUnicodeString* pusValue) {
  CATBoolean bHas = FALSE;
  if (FAILED(spElement->HasAttribute(pcName, bHas)) || !bHas) return E_FAIL;
  return spElement->GetAttribute(pcName, *pusValue);
}

}  // namespace

CATListValCATUnicodeString KDNListViewObject::GetValueList(const CATUnicodeString& usEntryName) const {
  CATListValCATUnicodeString List;
  const std::string sValue = GetValue(usEntryName).ConvertToStdString();
  bool bFound = false;
  size_t i = sValue.find('{');
  while (i != std::string::npos) {
    // The item runs to the next "}" not escaped, or to the end.
    std::string sItem;
    size_t j = i + 1;
    for (; j < sValue.size() && sValue[j] != '}'; j++) {
      if (sValue[j] == '\\' && j + 1 < sValue.size()) j++;
      sItem += sValue[j];
    }
    List.Append(CATUnicodeString(sItem.c_str()));
    bFound = true;
    if (j >= sValue.size()) break;
    // The next "{" not escaped.
    size_t k = j + 1;
    i = std::string::npos;
    for (; k < sValue.size(); k++) {
      if (sValue[k] == '\\') {
        k++;
        continue;
      }
      if (sValue[k] == '{') {
        i = k;
        break;
      }
    }
  }
  if (!bFound && !sValue.empty()) List.Append(CATUnicodeString(sValue.c_str()));
  return List;
}

unsigned char KDNListViewObject::SetValueList(const CATUnicodeString& usEntryName, const CATListValCATUnicodeString& List) {
  std::string sJoined;
  for (int i = 1; i <= List.Size(); i++) sJoined += "{" + EscapeListItem(List[i].ConvertToStdString()) + "}";
  SetValue(usEntryName, CATUnicodeString(sJoined.c_str()));
  return TRUE;
}

void KDNListViewObject::SetValue(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) {
  const int iAt = m_EntryNames.Locate(usEntryName);
  if (iAt > 0 && iAt <= m_EntryValues.Size()) {
    m_EntryValues[iAt] = usValue;
    return;
  }
  m_EntryNames.Append(usEntryName);
  m_EntryValues.Append(usValue);
}

CATUnicodeString KDNListViewObject::GetValue(const CATUnicodeString& usEntryName) const {
  const int iAt = m_EntryNames.Locate(usEntryName);
  return iAt > 0 && iAt <= m_EntryValues.Size() ? m_EntryValues[iAt] : CATUnicodeString();
}

void KDNListViewObject::GetAsXml(CATUnicodeString* pusXml) const {
  if (!pusXml) {
    KDN_TRACE_LINE("KDNListViewObject::GetAsXml -> no output");
    return;
  }
  CATUnicodeString& usXml = *pusXml;
  usXml += "<class name = \"";
  usXml += XmlText(m_usClassName);
  usXml += "\">";
  for (int i = 1; i <= m_EntryNames.Size() && i <= m_EntryValues.Size(); i++) {
    const CATUnicodeString& usValue = m_EntryValues[i];
    const bool bList = usValue.GetLengthInChar() > 0 && usValue.ConvertToStdString()[0] == '{';
    usXml += "<a name = \"";
    usXml += XmlText(m_EntryNames[i]);
    usXml += "\" type = \"";
    usXml += bList ? s_pcListType : s_pcSingleType;
    usXml += "\">";
    if (bList) {
      const CATListValCATUnicodeString Items = GetValueList(m_EntryNames[i]);
      for (int j = 1; j <= Items.Size(); j++) {
        usXml += "<v>";
        usXml += XmlText(Items[j]);
        usXml += "</v>";
      }
    } else {
      usXml += "<v>";
      usXml += XmlText(usValue);
      usXml += "</v>";
    }
    usXml += "</a>";
  }
  usXml += "</class>";
}

KDNListViewObject* KDNListViewObjectCollection::AddObject(CATUnicodeString usClassName) {
  if (usClassName.GetLengthInChar() == 0) {
    // A distinct name for each unnamed object.
    usClassName = CATUnicodeString("#unnamed-") + CATUnicodeString(std::to_string(m_iUnnamedCount).c_str());
    m_iUnnamedCount++;
  }
  m_Objects.emplace_back(new KDNListViewObject(usClassName));
  return m_Objects.back().get();
}

KDNListViewObject* KDNListViewObjectCollection::GetObjectExact(const CATUnicodeString& usClassName) const {
  for (const auto& pObject : m_Objects)
    if (pObject->m_usClassName == usClassName) return pObject.get();
  return nullptr;
}

KDNListViewObject* KDNListViewObjectCollection::GetObject(const CATUnicodeString& usClassName) const {
  if (KDNListViewObject* pObject = GetObjectExact(usClassName)) return pObject;
  // "CLASS/SUFFIX" and "/CLASS" name the class.
  CATListValCATUnicodeString Pieces;
  const HRESULT hr = KDNStringUtil::ConvertStringToList(usClassName, "/", &Pieces, CATUnicodeChar('/'));
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return nullptr;
  }
  if (Pieces.Size() == 0 || Pieces[1].GetLengthInChar() == 0) return nullptr;
  return GetObjectExact(Pieces[1]);
}

void KDNListViewObjectCollection::GetAsXml(CATUnicodeString usRootName, CATUnicodeString* pusXml) const {
  if (!pusXml) {
    KDN_TRACE_LINE("KDNListViewObjectCollection::GetAsXml -> no output");
    return;
  }
  *pusXml += "<";
  *pusXml += usRootName;
  *pusXml += ">";
  for (const auto& pObject : m_Objects) pObject->GetAsXml(pusXml);
  *pusXml += "</";
  *pusXml += usRootName;
  *pusXml += ">";
}

HRESULT KDNListViewObjectCollection::FillFromXml(CATUnicodeString usXml) {
  KDN_DEBUG_SCOPE("KDNListViewObjectCollection::FillFromXml");
  CATIDOMDocument_var spDocument;
  KDN_CHECK_HR(KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, FALSE),
               "KDNXmlUtil::GetDomDocumentFromXmlString");
  KDN_CHECK_VAR(spDocument);
  // Every "class" element of the document, in document order, wherever it
  // stands: the root's name is not checked (it names the customization or
  // is the program's fixed root).
  CATListValCATBaseUnknown_var Classes;
  KDN_CHECK_HR(KDNXmlUtil::GetDocumentElements(spDocument, "class", &Classes), "KDNXmlUtil::GetDocumentElements");
  for (int iClass = 1; iClass <= Classes.Size(); iClass++) {
    CATIDOMElement_var spClass(Classes[iClass]);
    KDN_CHECK_VAR(spClass);
    const HRESULT hrClass = ReadClassElement(spClass);
    if (FAILED(hrClass)) return hrClass;
  }
  KDN_RETURN_OK;
}

HRESULT KDNListViewObjectCollection::ReadClassElement(const CATIDOMElement_var& spClass) {
  KDN_DEBUG_SCOPE("KDNListViewObjectCollection::ReadClassElement");
  CATUnicodeString usClassName;
  KDN_CHECK_HR(ReadAttribute(spClass, "name", &usClassName), "class->GetAttribute(name)");
  KDNListViewObject* pObject = AddObject(usClassName);
  return KDNXmlUtil::ForEachChildElement(spClass, "a", [&](const CATIDOMElement_var& spEntry, const CATIDOMNode_var&) {
    CATUnicodeString usEntryName, usType;
    KDN_CHECK_HR(ReadAttribute(spEntry, "name", &usEntryName), "a->GetAttribute(name)");
    KDNErrorUtil::ForgetError(ReadAttribute(spEntry, "type", &usType));
    CATListValCATUnicodeString Items;
    HRESULT hr = KDNXmlUtil::ForEachChildElement(spEntry, "v", [&](const CATIDOMElement_var&, const CATIDOMNode_var& spValue) {
      CATUnicodeString usText;
      KDN_CHECK_HR(KDNXmlUtil::GetCharData(spValue, &usText, TRUE), "KDNXmlUtil::GetCharData");
      Items.Append(usText);
      return S_OK;
    });
    KDN_CHECK_HR(hr, "KDNXmlUtil::ForEachChildElement(v)");
    if (Items.Size() == 0) return S_OK;
    if (Items.Size() == 1) {
      // One value replaces the entry's: a list stays a list (its item may
      // hold braces), a single value is kept as it is.
      if (usType == s_pcListType)
        pObject->SetValueList(usEntryName, Items);
      else
        pObject->SetValue(usEntryName, Items[1]);
      return S_OK;
    }
    // Several values, whatever the type says, go after the entry's list.
    CATListValCATUnicodeString List = pObject->GetValueList(usEntryName);
    for (int i = 1; i <= Items.Size(); i++) List.Append(Items[i]);
    pObject->SetValueList(usEntryName, List);
    return S_OK;
  });
}
