// The knowledge objects of the stand-in: parameters, design tables and their
// sheets, relation sets, the publishers of products, the function factory.

#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CATCkeGlobalFunctions.h"
#include "CATDocument.h"
#include "CATICkeParmFactory.h"
#include "CATICkeRelation.h"
#include "CATICkeRelationSet.h"
#include "CATIDescendants.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATKnowledgeModel.h"
#include "CATListPtrCATDocument.h"
#include "CATSessionServices.h"

const IID IID_CATICkeParm = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x01}};
const IID IID_CATICkeSheet = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x02}};
const IID IID_CATIDesignTable = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x03}};
const IID IID_CATICkeRelation = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x04}};
const IID IID_CATICkeRelationSet = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x05}};
const IID IID_CATIParmPublisher = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x06}};
const IID IID_CATIDescendants = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x07}};
const IID IID_CATICkeParmFactory = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x08}};
const IID IID_CATICkeFunctionFactory = {0x5c2e1a01, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x10, 0x09}};

CATImplementInterface(CATICkeParm, CATBaseUnknown);
CATImplementInterface(CATICkeSheet, CATBaseUnknown);
CATImplementInterface(CATIDesignTable, CATBaseUnknown);
CATImplementInterface(CATICkeRelation, CATBaseUnknown);
CATImplementInterface(CATICkeRelationSet, CATBaseUnknown);
CATImplementInterface(CATIParmPublisher, CATBaseUnknown);
CATImplementInterface(CATIDescendants, CATBaseUnknown);
CATImplementInterface(CATICkeParmFactory, CATBaseUnknown);
CATImplementInterface(CATICkeFunctionFactory, CATBaseUnknown);

namespace {

bool s_functionFactoryAvailable = true;

bool IsNumericType(const CATUnicodeString& iType) { return iType == "Real" || iType == "Length"; }

// Parses the whole text as a number under the "C" rules.
bool ParseNumber(const std::string& iText, double& oValue) {
  if (iText.empty()) return false;
  const char* begin = iText.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end == begin || *end != '\0' || errno == ERANGE) return false;
  oValue = value;
  return true;
}

class CATCkeParmObj : public CATICkeParm, public CATISpecObject {
  CATDeclareClass;

 public:
  CATCkeParmObj() = default;
  CATUnicodeString m_name;
  CATUnicodeString m_type;  // "" without type
  bool m_hasValue = true;
  CATUnicodeString m_text;  // non-numeric types
  double m_number = 0.0;    // numeric types
  CATCke::Boolean m_access = CATCke::True;

  CATUnicodeString Name() override { return m_name; }
  HRESULT GetTypeName(CATUnicodeString& oTypeName) override {
    if (m_type.GetLengthInChar() == 0) return E_FAIL;
    oTypeName = m_type;
    return S_OK;
  }
  HRESULT GetValueText(CATUnicodeString& oText) override {
    if (!m_hasValue) return E_FAIL;
    if (!IsNumericType(m_type)) {
      oText = m_text;
      return S_OK;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", m_number);
    oText = buffer;
    return S_OK;
  }
  HRESULT Valuate(const CATUnicodeString& iText) override {
    if (!m_hasValue) return E_FAIL;
    if (!IsNumericType(m_type)) {
      m_text = iText;
      return S_OK;
    }
    double value = 0.0;
    if (!ParseNumber(iText.ConvertToStdString(), value)) return E_FAIL;
    m_number = value;
    return S_OK;
  }
  void SetUserAccess(CATCke::Boolean iAccess) override { m_access = iAccess; }
  CATCke::Boolean GetUserAccess() override { return m_access; }

  CATUnicodeString GetName() override { return m_name; }
  CATUnicodeString GetDisplayName() override { return m_name; }
  CATUnicodeString GetType() override { return "Parameter"; }
  CATISpecObject* GetFather() override { return nullptr; }
};

long long ModificationTimeOf(const CATUnicodeString& iPath) {
  struct stat st;
  if (::stat(iPath.ConvertToStdString().c_str(), &st) != 0) return 0;
  return static_cast<long long>(st.st_mtime);
}

// A document of the session that points to the sheet file iOld (a link of
// kind "DesignTable") points to iNew instead, as CATIA's link of a document to
// its design table's file follows the sheet; the file on disk changes with
// the document's next save.
void RepointSheetLinks(const CATUnicodeString& iOld, const CATUnicodeString& iNew) {
  if (iOld.GetLengthInChar() == 0 || iOld == iNew) return;
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  if (!pDocuments) return;
  for (int i = 1; i <= pDocuments->Size(); i++) {
    CATDocument* pDocument = (*pDocuments)[i];
    if (!pDocument) continue;
    CATListValCATUnicodeString Kinds, Paths;
    pDocument->ListLinks(Kinds, Paths);
    bool bPoints = false;
    for (int j = 1; j <= Kinds.Size() && !bPoints; j++) bPoints = Kinds[j] == "DesignTable" && Paths[j] == iOld;
    if (!bPoints) continue;
    pDocument->RemoveAllLinks();
    for (int j = 1; j <= Kinds.Size(); j++)
      pDocument->AddLink(Kinds[j], Kinds[j] == "DesignTable" && Paths[j] == iOld ? iNew : Paths[j]);
  }
}

class CATCkeSheetObj : public CATICkeSheet {
  CATDeclareClass;

 public:
  CATCkeSheetObj() = default;
  CATUnicodeString m_path;
  long long m_readTime = 0;

  CATUnicodeString FilePath() override { return m_path; }
  CATBoolean SetFilePath(const CATUnicodeString& iPath) override {
    RepointSheetLinks(m_path, iPath);
    m_path = iPath;
    m_readTime = ModificationTimeOf(iPath);
    return m_readTime != 0 ? TRUE : FALSE;
  }
  int FileChanged(CATUnicodeString& oOldDate, CATUnicodeString& oNewDate) override {
    const long long now = ModificationTimeOf(m_path);
    oOldDate = std::to_string(m_readTime).c_str();
    oNewDate = std::to_string(now).c_str();
    return now != m_readTime ? 1 : 0;
  }
};

class CATCkeAttrKey : public CATISpecAttrKey {
  CATDeclareClass;

 public:
  CATCkeAttrKey() = default;
  std::string m_name;
  const char* GetName() override { return m_name.c_str(); }
  CATAttrKind GetType() override { return tk_string; }
  CATAttrKind GetListType() override { return tk_string; }
};

class CATCkeDesignTableObj : public CATIDesignTable,
                             public CATICkeRelation,
                             public CATISpecObject,
                             public CATISpecAttrAccess {
  CATDeclareClass;

 public:
  CATCkeDesignTableObj() = default;
  CATUnicodeString m_name;
  CATUnicodeString m_alias;  // "" without alias
  CATICkeSheet_var m_sheet;
  CATBoolean m_activated = TRUE;

  CATICkeSheet_var GetSheet() override { return m_sheet; }
  CATBoolean IsActivated() override { return m_activated; }

  CATUnicodeString GetName() override { return m_name; }
  CATUnicodeString GetDisplayName() override { return m_name; }
  CATUnicodeString GetType() override { return "DesignTable"; }
  CATISpecObject* GetFather() override { return nullptr; }
  HRESULT SetDisplayName(const CATUnicodeString& iName) override {
    m_name = iName;
    return S_OK;
  }

  CATListValCATISpecAttrKey_var* ListAttrKeys(int) override {
    CATListValCATISpecAttrKey_var* pKeys = new CATListValCATISpecAttrKey_var();
    if (m_alias.GetLengthInChar() > 0) {
      CATCkeAttrKey* pKey = new CATCkeAttrKey();
      pKey->m_name = "CkeAliasName";
      pKeys->Append(CATISpecAttrKey_var(static_cast<CATISpecAttrKey*>(pKey)));
      pKey->Release();
    }
    return pKeys;
  }
  CATUnicodeString GetTypeName(CATISpecAttrKey*) override { return "String"; }
  CATAttrInOut GetQuality(CATISpecAttrKey*) override { return sp_NEUTRAL; }
  int GetInteger(CATISpecAttrKey*, int) override { return 0; }
  double GetReal(CATISpecAttrKey*, int) override { return 0.0; }
  CATUnicodeString GetString(CATISpecAttrKey* iKey, int) override {
    return iKey && std::string(iKey->GetName()) == "CkeAliasName" ? m_alias : CATUnicodeString();
  }
  int GetListSize(CATISpecAttrKey*) override { return 0; }
  CATISpecObject* GetSpecObject(CATISpecAttrKey*, int) override { return nullptr; }
  CATBaseUnknown* GetExternalObject(CATISpecAttrKey*, int) override { return nullptr; }
  HRESULT GetExternalBinaryValue(CATISpecAttrKey*, std::vector<unsigned char>& oValue, int) override {
    oValue.clear();
    return E_FAIL;
  }
};

// Lists the objects of a sequence that offer the named interface.
void ListOffering(const std::vector<CATISpecObject_var>& iObjects, const char* iInterfaceName,
                  CATListValCATISpecObject_var& oList) {
  CATMetaClass* pMeta = iInterfaceName ? CATGetMetaClassByName(iInterfaceName) : nullptr;
  if (!pMeta) return;
  for (const CATISpecObject_var& spObject : iObjects) {
    if (!spObject) continue;
    void* pInterface = nullptr;
    if (SUCCEEDED(spObject->QueryInterface(pMeta->GetClassId(), &pInterface)) && pInterface) {
      // The query's reference is the component's: given back through the
      // handle's own pointer (the interface pointer is of another type).
      spObject->Release();
      oList.Append(spObject);
    }
  }
}

class CATCkeRelationSetObj : public CATICkeRelationSet, public CATISpecObject, public CATIDescendants {
  CATDeclareClass;

 public:
  CATCkeRelationSetObj() = default;
  std::vector<CATISpecObject_var> m_relations;

  int GetRelationCount() override { return static_cast<int>(m_relations.size()); }
  CATUnicodeString GetName() override { return "Relations"; }
  CATUnicodeString GetDisplayName() override { return "Relations"; }
  CATUnicodeString GetType() override { return "CATCkeRelationSet"; }
  CATISpecObject* GetFather() override { return nullptr; }
  void GetAllChildren(const char* iInterfaceName, CATListValCATISpecObject_var& oChildren) override {
    oChildren.RemoveAll();
    ListOffering(m_relations, iInterfaceName, oChildren);
  }
};

// The publisher of a product (an extension of "ASMPRODUCT").
class CATCkeProductPublisher : public CATCkePublisherBase {
  CATDeclareClass;

 public:
  CATCkeProductPublisher() = default;
};

class CATCkeFunctionFactoryObj : public CATICkeFunctionFactory {
  CATDeclareClass;

 public:
  CATCkeFunctionFactoryObj() = default;
  HRESULT AddToParameterSet(const CATICkeParm_var& iParm, const CATIParmPublisher_var& iPublisher) override {
    if (!iParm || !iPublisher) return E_FAIL;
    iPublisher->Append(CATISpecObject_var(iParm));
    return S_OK;
  }
};

CATCkePublisherBase* PublisherOf(const CATBaseUnknown_var& iObject) {
  CATIParmPublisher_var spPublisher(iObject);
  return !!spPublisher ? dynamic_cast<CATCkePublisherBase*>(static_cast<CATIParmPublisher*>(spPublisher)) : nullptr;
}

CATCkeDesignTableObj* TableOf(const CATIDesignTable_var& iTable) {
  return !!iTable ? dynamic_cast<CATCkeDesignTableObj*>(static_cast<CATIDesignTable*>(iTable)) : nullptr;
}

}  // namespace

CATImplementClass(CATCkeParmObj, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICkeParm, CATCkeParmObj);
CATImplementBOA(CATISpecObject, CATCkeParmObj);
CATImplementClass(CATCkeSheetObj, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICkeSheet, CATCkeSheetObj);
CATImplementClass(CATCkeAttrKey, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISpecAttrKey, CATCkeAttrKey);
CATImplementClass(CATCkeDesignTableObj, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIDesignTable, CATCkeDesignTableObj);
CATImplementBOA(CATICkeRelation, CATCkeDesignTableObj);
CATImplementBOA(CATISpecObject, CATCkeDesignTableObj);
CATImplementBOA(CATISpecAttrAccess, CATCkeDesignTableObj);
CATImplementClass(CATCkeRelationSetObj, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICkeRelationSet, CATCkeRelationSetObj);
CATImplementBOA(CATISpecObject, CATCkeRelationSetObj);
CATImplementBOA(CATIDescendants, CATCkeRelationSetObj);
CATImplementClass(CATCkeProductPublisher, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIParmPublisher, CATCkeProductPublisher);
CATImplementClass(CATCkeFunctionFactoryObj, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICkeFunctionFactory, CATCkeFunctionFactoryObj);

// ---- publisher content ----

CATISpecObject_var CATCkePublisherContent::RelationSet() {
  if (!relationSet) {
    CATCkeRelationSetObj* pSet = new CATCkeRelationSetObj();
    relationSet = static_cast<CATISpecObject*>(pSet);
    pSet->Release();
  }
  return relationSet;
}

void CATCkePublisherContent::Append(const CATISpecObject_var& iChild) {
  if (!!iChild) children.push_back(iChild);
}

void CATCkePublisherContent::List(const char* iInterfaceName, CATListValCATISpecObject_var& oChildren) {
  oChildren.RemoveAll();
  const std::string name = iInterfaceName ? iInterfaceName : "";
  if (name == "CATICkeRelationSet") {
    if (!!relationSet) oChildren.Append(relationSet);
    return;
  }
  ListOffering(children, iInterfaceName, oChildren);
  if (name == "CATIDesignTable" && !!relationSet) {
    CATCkeRelationSetObj* pSet = dynamic_cast<CATCkeRelationSetObj*>(static_cast<CATISpecObject*>(relationSet));
    if (pSet) ListOffering(pSet->m_relations, iInterfaceName, oChildren);
  }
}

// ---- global functions ----

CATICkeFunctionFactory_var CATCkeGlobalFunctions::GetFunctionFactory() {
  if (!s_functionFactoryAvailable) return CATICkeFunctionFactory_var();
  static CATICkeFunctionFactory_var s_factory;
  if (!s_factory) {
    CATCkeFunctionFactoryObj* pFactory = new CATCkeFunctionFactoryObj();
    s_factory = static_cast<CATICkeFunctionFactory*>(pFactory);
    pFactory->Release();
  }
  return s_factory;
}

// ---- model ----

CATICkeParm_var CATKnowledgeModel::NewParameter(const CATUnicodeString& iName, const CATUnicodeString& iTypeName,
                                                const CATUnicodeString& iValue, CATBoolean iHasValue) {
  CATCkeParmObj* pParm = new CATCkeParmObj();
  pParm->m_name = iName;
  pParm->m_type = iTypeName;
  pParm->m_hasValue = iHasValue != FALSE;
  if (IsNumericType(iTypeName)) {
    double value = 0.0;
    if (ParseNumber(iValue.ConvertToStdString(), value)) pParm->m_number = value;
  } else {
    pParm->m_text = iValue;
  }
  CATICkeParm_var spParm(static_cast<CATICkeParm*>(pParm));
  pParm->Release();
  return spParm;
}

CATIDesignTable_var CATKnowledgeModel::NewDesignTable(const CATUnicodeString& iName,
                                                      const CATUnicodeString& iSheetPath) {
  CATCkeSheetObj* pSheet = new CATCkeSheetObj();
  (void)pSheet->SetFilePath(iSheetPath);
  CATCkeDesignTableObj* pTable = new CATCkeDesignTableObj();
  pTable->m_name = iName;
  pTable->m_sheet = static_cast<CATICkeSheet*>(pSheet);
  pSheet->Release();
  CATIDesignTable_var spTable(static_cast<CATIDesignTable*>(pTable));
  pTable->Release();
  return spTable;
}

HRESULT CATKnowledgeModel::SetAlias(const CATIDesignTable_var& iTable, const CATUnicodeString& iAlias) {
  CATCkeDesignTableObj* pTable = TableOf(iTable);
  if (!pTable) return E_FAIL;
  pTable->m_alias = iAlias;
  return S_OK;
}

HRESULT CATKnowledgeModel::SetActivated(const CATIDesignTable_var& iTable, CATBoolean iActivated) {
  CATCkeDesignTableObj* pTable = TableOf(iTable);
  if (!pTable) return E_FAIL;
  pTable->m_activated = iActivated ? TRUE : FALSE;
  return S_OK;
}

HRESULT CATKnowledgeModel::RemoveSheet(const CATIDesignTable_var& iTable) {
  CATCkeDesignTableObj* pTable = TableOf(iTable);
  if (!pTable) return E_FAIL;
  pTable->m_sheet = NULL_var;
  return S_OK;
}

HRESULT CATKnowledgeModel::AddParameter(const CATBaseUnknown_var& iPublisher, const CATICkeParm_var& iParm) {
  CATCkePublisherBase* pPublisher = PublisherOf(iPublisher);
  if (!pPublisher || !iParm) return E_FAIL;
  pPublisher->m_content.Append(CATISpecObject_var(iParm));
  return S_OK;
}

HRESULT CATKnowledgeModel::AddDesignTable(const CATBaseUnknown_var& iPublisher, const CATIDesignTable_var& iTable,
                                          CATBoolean iInRelationSet) {
  CATCkePublisherBase* pPublisher = PublisherOf(iPublisher);
  if (!pPublisher || !iTable) return E_FAIL;
  const CATISpecObject_var spTable(iTable);
  if (!iInRelationSet) {
    pPublisher->m_content.Append(spTable);
    return S_OK;
  }
  CATISpecObject_var spSet = pPublisher->m_content.RelationSet();
  CATCkeRelationSetObj* pSet = dynamic_cast<CATCkeRelationSetObj*>(static_cast<CATISpecObject*>(spSet));
  if (!pSet) return E_FAIL;
  pSet->m_relations.push_back(spTable);
  return S_OK;
}

HRESULT CATKnowledgeModel::AddObject(const CATBaseUnknown_var& iPublisher, const CATISpecObject_var& iObject) {
  CATCkePublisherBase* pPublisher = PublisherOf(iPublisher);
  if (!pPublisher || !iObject) return E_FAIL;
  pPublisher->m_content.Append(iObject);
  return S_OK;
}

void CATKnowledgeModel::SetFunctionFactoryAvailable(CATBoolean iAvailable) {
  s_functionFactoryAvailable = iAvailable != FALSE;
}
