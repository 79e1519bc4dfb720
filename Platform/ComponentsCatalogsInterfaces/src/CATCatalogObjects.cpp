// Chapters, descriptions and keywords of catalog documents, and their records
// in the document file:
//
//   chapter<TAB><name>                                   a chapter
//   keyword<TAB><name><TAB><type><TAB><visible 0|1>      a keyword of the chapter above
//   description<TAB><name><TAB><doc type><TAB><doc path><TAB><excluded 0|1>
//                                                        a description of the chapter above
//   value<TAB><keyword><TAB><text>                       a keyword value of the description above
//
// A record out of place (a keyword before any chapter, a value of a keyword
// its chapter lacks) or of another length makes the file unreadable.

#include <map>
#include <string>
#include <vector>

#include "CATCatalogModel.h"
#include "CATDocument.h"
#include "CATDocumentType.h"
#include "CATICatalogChapterFactory.h"
#include "CATIDocId.h"
#include "CATILinkableObject.h"

const IID IID_CATICatalogKeyword = {0x5c2e1a03, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x30, 0x01}};
const IID IID_CATICatalogDescription = {0x5c2e1a03, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x30, 0x02}};
const IID IID_CATICatalogChapter = {0x5c2e1a03, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x30, 0x03}};
const IID IID_CATICatalogChapterFactory = {0x5c2e1a03, 0x7d41, 0x4b2a,
                                           {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x30, 0x04}};

CATImplementInterface(CATICatalogKeyword, CATBaseUnknown);
CATImplementInterface(CATICatalogDescription, CATBaseUnknown);
CATImplementInterface(CATICatalogChapter, CATBaseUnknown);
CATImplementInterface(CATICatalogChapterFactory, CATBaseUnknown);

namespace {

class CATCtlKeyword : public CATICatalogKeyword {
  CATDeclareClass;

 public:
  CATCtlKeyword() = default;
  CATUnicodeString m_name, m_type;
  CATBoolean m_visible = FALSE;
  CATUnicodeString GetKeywordName() override { return m_name; }
  CATUnicodeString GetKeywordType() override { return m_type; }
  HRESULT SetVisible(CATBoolean iVisible) override {
    m_visible = iVisible ? TRUE : FALSE;
    return S_OK;
  }
  CATBoolean IsVisible() override { return m_visible; }
};

class CATCtlChapter;

class CATCtlDescription : public CATICatalogDescription {
  CATDeclareClass;

 public:
  CATCtlDescription() = default;
  CATUnicodeString m_name, m_docType, m_docPath;
  int m_excluded = 0;
  std::map<std::string, CATUnicodeString> m_values;
  CATCtlChapter* m_chapter = nullptr;  // not owned: the chapter owns this description

  CATUnicodeString GetName() override { return m_name; }
  int IsExcluded() override { return m_excluded; }
  HRESULT GetValueAsString(const CATUnicodeString& iKeyword, CATUnicodeString& oValue) override {
    auto it = m_values.find(iKeyword.ConvertToStdString());
    if (it == m_values.end()) return E_FAIL;
    oValue = it->second;
    return S_OK;
  }
  HRESULT SetValueFromString(const CATUnicodeString& iKeyword, const CATUnicodeString& iValue) override;
  HRESULT GetDocumentId(CATIDocId*& oDocId) override {
    oDocId = nullptr;
    if (m_docType.GetLengthInChar() == 0) return E_FAIL;
    oDocId = new CATIDocId(m_docType, m_docPath);
    return S_OK;
  }
  HRESULT SetDocumentName(const CATUnicodeString& iDocumentName) override {
    m_docPath = iDocumentName;
    return S_OK;
  }
  HRESULT GetChapter(CATICatalogChapter*& oChapter) override;
};

class CATCtlChapter : public CATICatalogChapter {
  CATDeclareClass;

 public:
  CATCtlChapter() = default;
  CATUnicodeString m_name;
  std::vector<CATICatalogKeyword_var> m_keywords;
  std::vector<CATICatalogDescription_var> m_descriptions;
  bool m_listable = true;

  bool HasKeyword(const CATUnicodeString& iName) {
    for (const CATICatalogKeyword_var& k : m_keywords)
      if (k->GetKeywordName() == iName) return true;
    return false;
  }
  CATUnicodeString GetChapterName() override { return m_name; }
  CATListValCATICatalogDescription_var* ListDescriptions() override {
    CATListValCATICatalogDescription_var* pList = new CATListValCATICatalogDescription_var();
    for (const auto& d : m_descriptions) pList->Append(d);
    return pList;
  }
  HRESULT ListKeywords(CATListValCATICatalogKeyword_var*& oKeywords) override {
    oKeywords = nullptr;
    if (!m_listable) return E_FAIL;
    oKeywords = new CATListValCATICatalogKeyword_var();
    for (const auto& k : m_keywords) oKeywords->Append(k);
    return S_OK;
  }
  HRESULT AddKeyword(const CATUnicodeString& iName, const CATUnicodeString& iType,
                     CATICatalogKeyword** oKeyword) override {
    if (oKeyword) *oKeyword = nullptr;
    if (iName.GetLengthInChar() == 0 || HasKeyword(iName)) return E_FAIL;
    CATCtlKeyword* pKeyword = new CATCtlKeyword();
    pKeyword->m_name = iName;
    pKeyword->m_type = iType;
    m_keywords.push_back(CATICatalogKeyword_var(static_cast<CATICatalogKeyword*>(pKeyword)));
    if (oKeyword)
      *oKeyword = pKeyword;  // the creation reference goes to the caller
    else
      pKeyword->Release();
    return S_OK;
  }
};

HRESULT CATCtlDescription::SetValueFromString(const CATUnicodeString& iKeyword, const CATUnicodeString& iValue) {
  if (!m_chapter || !m_chapter->HasKeyword(iKeyword)) return E_FAIL;
  m_values[iKeyword.ConvertToStdString()] = iValue;
  return S_OK;
}

HRESULT CATCtlDescription::GetChapter(CATICatalogChapter*& oChapter) {
  oChapter = m_chapter;
  if (!oChapter) return E_FAIL;
  oChapter->AddRef();
  return S_OK;
}

// The chapters of a catalog document, kept by its root container.
class CATCtlRootContainerExt : public CATICatalogChapterFactory {
  CATDeclareClass;

 public:
  CATCtlRootContainerExt() = default;
  std::vector<CATICatalogChapter_var> m_chapters;

  bool IsCatalog() {
    CATILinkableObject_var spLinkable(GetImpl());
    CATDocument* pDocument = !!spLinkable ? spLinkable->GetDocument() : nullptr;
    return pDocument && pDocument->GetType() == "catalog";
  }
  CATListValCATICatalogChapter_var* ListChapters() override {
    if (!IsCatalog()) return nullptr;
    CATListValCATICatalogChapter_var* pList = new CATListValCATICatalogChapter_var();
    for (const auto& c : m_chapters) pList->Append(c);
    return pList;
  }
};

CATCtlChapter* ChapterOf(const CATICatalogChapter_var& iChapter) {
  return !!iChapter ? dynamic_cast<CATCtlChapter*>(static_cast<CATICatalogChapter*>(iChapter)) : nullptr;
}

CATCtlDescription* DescriptionOf(const CATICatalogDescription_var& iDescription) {
  return !!iDescription ? dynamic_cast<CATCtlDescription*>(static_cast<CATICatalogDescription*>(iDescription))
                        : nullptr;
}

}  // namespace

CATImplementClass(CATCtlKeyword, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICatalogKeyword, CATCtlKeyword);
CATImplementClass(CATCtlDescription, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICatalogDescription, CATCtlDescription);
CATImplementClass(CATCtlChapter, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICatalogChapter, CATCtlChapter);
CATImplementClass(CATCtlRootContainerExt, DataExtension, CATBaseUnknown, CATOmbRootContainer);
CATImplementBOA(CATICatalogChapterFactory, CATCtlRootContainerExt);

CATICatalogChapter_var CATCatalogModel::AddChapter(CATDocument& iCatalog, const CATUnicodeString& iName) {
  if (!(iCatalog.GetType() == "catalog")) return CATICatalogChapter_var();
  CATICatalogChapterFactory_var spFactory(iCatalog.GetRootContainer());
  CATCtlRootContainerExt* pExt =
      !!spFactory ? dynamic_cast<CATCtlRootContainerExt*>(static_cast<CATICatalogChapterFactory*>(spFactory)) : nullptr;
  if (!pExt) return CATICatalogChapter_var();
  CATCtlChapter* pChapter = new CATCtlChapter();
  pChapter->m_name = iName;
  CATICatalogChapter_var spChapter(static_cast<CATICatalogChapter*>(pChapter));
  pChapter->Release();
  pExt->m_chapters.push_back(spChapter);
  return spChapter;
}

CATICatalogDescription_var CATCatalogModel::AddDescription(const CATICatalogChapter_var& iChapter,
                                                           const CATUnicodeString& iName,
                                                           const CATUnicodeString& iDocType,
                                                           const CATUnicodeString& iDocPath) {
  CATCtlChapter* pChapter = ChapterOf(iChapter);
  if (!pChapter) return CATICatalogDescription_var();
  CATCtlDescription* pDescription = new CATCtlDescription();
  pDescription->m_name = iName;
  pDescription->m_docType = iDocType;
  pDescription->m_docPath = iDocPath;
  pDescription->m_chapter = pChapter;
  CATICatalogDescription_var spDescription(static_cast<CATICatalogDescription*>(pDescription));
  pDescription->Release();
  pChapter->m_descriptions.push_back(spDescription);
  return spDescription;
}

HRESULT CATCatalogModel::SetExcluded(const CATICatalogDescription_var& iDescription, CATBoolean iExcluded) {
  CATCtlDescription* pDescription = DescriptionOf(iDescription);
  if (!pDescription) return E_FAIL;
  pDescription->m_excluded = iExcluded ? 1 : 0;
  return S_OK;
}

HRESULT CATCatalogModel::SetKeywordsListable(const CATICatalogChapter_var& iChapter, CATBoolean iListable) {
  CATCtlChapter* pChapter = ChapterOf(iChapter);
  if (!pChapter) return E_FAIL;
  pChapter->m_listable = iListable != FALSE;
  return S_OK;
}

CATUnicodeString CATCatalogModel::GetDocumentPath(const CATICatalogDescription_var& iDescription) {
  CATCtlDescription* pDescription = DescriptionOf(iDescription);
  return pDescription ? pDescription->m_docPath : CATUnicodeString();
}

// ---------------------------------------------------------------------------
// The catalog document type: its chapters are read from and written to the
// document file.
// ---------------------------------------------------------------------------

namespace {

CATCtlRootContainerExt* ChaptersOf(CATDocument& iCatalog) {
  CATICatalogChapterFactory_var spFactory(iCatalog.GetRootContainer());
  return !!spFactory ? dynamic_cast<CATCtlRootContainerExt*>(static_cast<CATICatalogChapterFactory*>(spFactory))
                     : nullptr;
}

bool ReadFlag(const CATUnicodeString& iField, bool& oFlag) {
  if (iField == "0" || iField == "1") {
    oFlag = iField == "1";
    return true;
  }
  return false;
}

class CATCtlCatalogDocumentType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }

  HRESULT Read(CATDocument& ioDocument, const CATDocumentRecords& iRecords, const CATUnicodeString&) override {
    if (iRecords.empty()) return S_OK;
    CATCtlRootContainerExt* pExt = ChaptersOf(ioDocument);
    if (!pExt) return E_FAIL;
    CATICatalogChapter_var spChapter;
    CATCtlDescription* pDescription = nullptr;
    for (const CATDocumentRecord& r : iRecords) {
      if (r.empty()) return E_FAIL;
      const CATUnicodeString& kind = r[0];
      if (kind == "chapter" && r.size() == 2) {
        spChapter = CATCatalogModel::AddChapter(ioDocument, r[1]);
        if (!spChapter) return E_FAIL;
        pDescription = nullptr;
      } else if (kind == "keyword" && r.size() == 4) {
        bool bVisible = false;
        CATICatalogKeyword* pKeyword = nullptr;
        if (!spChapter || !ReadFlag(r[3], bVisible) || FAILED(spChapter->AddKeyword(r[1], r[2], &pKeyword)))
          return E_FAIL;
        pKeyword->SetVisible(bVisible ? TRUE : FALSE);
        pKeyword->Release();
      } else if (kind == "description" && r.size() == 5) {
        bool bExcluded = false;
        if (!spChapter || !ReadFlag(r[4], bExcluded)) return E_FAIL;
        pDescription = DescriptionOf(CATCatalogModel::AddDescription(spChapter, r[1], r[2], r[3]));
        if (!pDescription) return E_FAIL;
        pDescription->m_excluded = bExcluded ? 1 : 0;
      } else if (kind == "value" && r.size() == 3) {
        if (!pDescription || FAILED(pDescription->SetValueFromString(r[1], r[2]))) return E_FAIL;
      } else {
        return E_FAIL;
      }
    }
    return S_OK;
  }

  HRESULT Write(CATDocument& iDocument, CATDocumentRecords& oRecords) override {
    CATCtlRootContainerExt* pExt = ChaptersOf(iDocument);
    if (!pExt) return S_OK;
    for (const CATICatalogChapter_var& spChapter : pExt->m_chapters) {
      CATCtlChapter* pChapter = ChapterOf(spChapter);
      if (!pChapter) continue;
      oRecords.push_back({"chapter", pChapter->m_name});
      for (const CATICatalogKeyword_var& spKeyword : pChapter->m_keywords)
        oRecords.push_back({"keyword", spKeyword->GetKeywordName(), spKeyword->GetKeywordType(),
                            spKeyword->IsVisible() ? "1" : "0"});
      for (const CATICatalogDescription_var& spDescription : pChapter->m_descriptions) {
        CATCtlDescription* pDescription = DescriptionOf(spDescription);
        if (!pDescription) continue;
        oRecords.push_back({"description", pDescription->m_name, pDescription->m_docType, pDescription->m_docPath,
                            pDescription->m_excluded ? "1" : "0"});
        for (const auto& value : pDescription->m_values)
          oRecords.push_back({"value", CATUnicodeString(value.first.c_str()), value.second});
      }
    }
    return S_OK;
  }
};

struct Registration {
  Registration() { CATDocumentType::Register("catalog", nullptr, new CATCtlCatalogDocumentType()); }
};
const Registration s_registration;

}  // namespace
