// The typed hash-table values.

#include "KDNHashTableValue.h"

#include <cstring>

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableCustomSyncInfoValue.h"
#include "KDNHashTableDownldFileInfoValue.h"
#include "KDNHashTableFileStructureInfoValue.h"
#include "KDNHashTableIntListValue.h"
#include "KDNHashTableKDNCatiaNodeForSyncValue.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNTraceUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTablePsnToBomPtrValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIRepNode.h"
#include "KDNNodeAttr.h"

// ---- KDNHashTableValue ------------------------------------------------------------

KDNHashTableValue::KDNHashTableValue(const CATUnicodeString& iKey, const char* iTypeName)
    : m_usKey(iKey), m_KeyHash(0), m_TypeName(iTypeName ? iTypeName : "")
{
  m_KeyHash %= m_usKey;
}

KDNHashTableValue::~KDNHashTableValue() = default;

HRESULT KDNHashTableValue::ValueToString(CATUnicodeString* pusValue) const
{
  return E_FAIL;
}

int KDNHashTableValue::IsAKindOf(const CATUnicodeString& iTypeName) const
{
  return std::strcmp(m_TypeName.CastToCharPtr(), iTypeName.ConvertToChar()) == 0 ? 1 : 0;
}

int KDNHashTableValue::operator==(const KDNHashTableValue& iOther) const
{
  return m_KeyHash == iOther.m_KeyHash && m_usKey == iOther.m_usKey;
}

unsigned int KDNHashTableValue::Hash(KDNHashTableValue* pAttr)
{
  KDN_CHECK_ASSERT_THROW(pAttr != NULL);
  return pAttr->m_KeyHash;
}

int KDNHashTableValue::Compare(KDNHashTableValue* pAttr1, KDNHashTableValue* pAttr2)
{
  if (!pAttr1 || !pAttr2) return -2;
  return *pAttr1 == *pAttr2 ? 0 : 1;
}

// ---- KDNHashTableStringValue ---------------------------------------------------------

const char* const KDNHashTableStringValue::TypeName = "KDNHashTableStringValue";

KDNHashTableStringValue::KDNHashTableStringValue(const CATUnicodeString& iKey) : KDNHashTableValue(iKey, TypeName) {}

KDNHashTableStringValue::KDNHashTableStringValue(const CATUnicodeString& iKey, const CATUnicodeString& iValue)
    : KDNHashTableValue(iKey, TypeName), m_usValue(iValue)
{
}

KDNHashTableStringValue::~KDNHashTableStringValue() = default;

HRESULT KDNHashTableStringValue::ValueToString(CATUnicodeString* pusValue) const
{
  KDN_CHECK_ASSERT(pusValue != NULL);
  *pusValue = m_usValue;
  KDN_RETURN_OK;
}

// ---- KDNHashTableStringListValue ---------------------------------------------------

const char* const KDNHashTableStringListValue::TypeName = "KDNHashTableStringListValue";

KDNHashTableStringListValue::KDNHashTableStringListValue(const CATUnicodeString& iKey)
    : KDNHashTableValue(iKey, TypeName)
{
}

KDNHashTableStringListValue::~KDNHashTableStringListValue() = default;

void KDNHashTableStringListValue::AppendValue(const CATUnicodeString& iValue)
{
  if (m_Values.Locate(iValue) == 0) m_Values.Append(iValue);
}

void KDNHashTableStringListValue::RemoveValue(const CATUnicodeString& iValue)
{
  if (m_Values.RemoveValue(iValue) == 0)
    KDN_TRACE_LINE("KDNHashTableStringListValue::RemoveValue -> value '", iValue, "' did not exist in list !");
}

void KDNHashTableStringListValue::RemoveAllValues() { m_Values.RemoveAll(); }

int KDNHashTableStringListValue::ListSize() const { return m_Values.Size(); }

void KDNHashTableStringListValue::SetValues(CATListValCATUnicodeString iValues) { m_Values = std::move(iValues); }

// ---- KDNHashTableIntListValue --------------------------------------------------------

const char* const KDNHashTableIntListValue::TypeName = "KDNHashTableIntListValue";

KDNHashTableIntListValue::KDNHashTableIntListValue(const CATUnicodeString& iKey)
    : KDNHashTableValue(iKey, TypeName), m_Values(0)
{
}

KDNHashTableIntListValue::~KDNHashTableIntListValue() = default;

void KDNHashTableIntListValue::AppendValue(int iValue)
{
  if (m_Values.Locate(iValue) == 0) m_Values.Append(iValue);
}

void KDNHashTableIntListValue::RemoveValue(int iValue)
{
  const int position = m_Values.Locate(iValue);
  if (position > 0)
    m_Values.RemovePosition(position);
  else
    KDN_TRACE_LINE("KDNHashTableIntListValue::RemoveValue -> value '", iValue, "' did not exist in list !");
}

void KDNHashTableIntListValue::RemoveAllValues() { m_Values.RemoveAll(); }

int KDNHashTableIntListValue::ListSize() const { return m_Values.Size(); }

// ---- name-value sets ----------------------------------------------------------------------

const char* const KDNHashTableNvSetValue::TypeName = "KDNHashTableNvSetValue";

KDNHashTableNvSetValue::KDNHashTableNvSetValue(const CATUnicodeString& iKey, int iDimension)
    : KDNHashTableValue(iKey, TypeName),
      m_NvSet(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iDimension)
{
}

KDNHashTableNvSetValue::~KDNHashTableNvSetValue() { m_NvSet.ApplyDelete(); }

void KDNHashTableNvSetValue::DeleteAllEntries() { m_NvSet.ApplyDelete(); }

HRESULT KDNHashTableNvSetValue::SetValue(const CATUnicodeString& usName, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNHashTableNvSetValue::SetValue");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);

  KDNHashTableStringValue* pEntry = new KDNHashTableStringValue(usName, usValue);
  HRESULT hr = KDNHashTableUtil::Insert(pEntry, &m_NvSet, 1, 0);
  if (FAILED(hr)) {
    delete pEntry;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNHashTableNvSetValue::GetValue(const CATUnicodeString& usName, CATUnicodeString* pusValue) const
{
  KDN_DEBUG_SCOPE("KDNHashTableNvSetValue::GetValue");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusValue != NULL);

  KDN_CHECK_HR(FindValue(usName, pusValue), "KDNHashTableUtil::Find");
  KDN_RETURN_OK;
}

bool KDNHashTableNvSetValue::HoldsValue(const CATUnicodeString& usName, const CATUnicodeString& usValue) const
{
  KDNHashTableValue* pFound = nullptr;
  if (usName.GetLengthInChar() == 0 || FAILED(KDNHashTableUtil::Find(usName, &m_NvSet, &pFound, 0)) || !pFound)
    return false;
  return static_cast<KDNHashTableStringValue*>(pFound)->GetValue() == usValue;
}

HRESULT KDNHashTableNvSetValue::FindValue(const CATUnicodeString& usName, CATUnicodeString* pusValue) const
{
  if (usName.GetLengthInChar() == 0 || !pusValue) KDN_RETURN_FAIL;
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usName, &m_NvSet, &pFound, 1)) || !pFound) KDN_RETURN_FAIL;
  *pusValue = static_cast<KDNHashTableStringValue*>(pFound)->GetValue();
  KDN_RETURN_OK;
}

HRESULT KDNHashTableNvSetValue::RemoveValue(const CATUnicodeString& usName)
{
  KDN_DEBUG_SCOPE("KDNHashTableNvSetValue::RemoveValue");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDNHashTableUtil::Remove(usName, &m_NvSet, 1, 1);
  KDN_RETURN_OK;
}

HRESULT KDNHashTableNvSetValue::SetNvSet(const CATListValCATUnicodeString& NvNames,
                                         const CATListValCATUnicodeString& NvValues)
{
  KDN_DEBUG_SCOPE("KDNHashTableNvSetValue::SetNvSet");
  KDN_CHECK_ASSERT(NvNames.Size() == NvValues.Size());
  for (int i = 1; i <= NvNames.Size(); i++) KDN_CHECK_HR(SetValue(NvNames[i], NvValues[i]), "SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNHashTableNvSetValue::SetNvSet(const CATHashTabKDNHashTableStringValue& NvSetHt)
{
  KDN_DEBUG_SCOPE("KDNHashTableNvSetValue::SetNvSet");
  if (&NvSetHt == &m_NvSet) KDN_RETURN_OK;  // already a copy of itself

  DeleteAllEntries();
  int position = 0;
  while (KDNHashTableStringValue* pEntry = NvSetHt.Next(position))
    KDN_CHECK_HR(SetValue(pEntry->GetKey(), pEntry->GetValue()), "SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNHashTableNvSetValue::GetNvSet(CATListValCATUnicodeString* pNvNames,
                                         CATListValCATUnicodeString* pNvValues) const
{
  KDN_DEBUG_SCOPE("KDNHashTableNvSetValue::GetNvSet");
  KDN_CHECK_ASSERT(pNvNames != NULL);
  KDN_CHECK_ASSERT(pNvValues != NULL);

  pNvNames->RemoveAll();
  pNvValues->RemoveAll();
  int position = 0;
  while (KDNHashTableStringValue* pEntry = m_NvSet.Next(position)) {
    pNvNames->Append(pEntry->GetKey());
    pNvValues->Append(pEntry->GetValue());
  }
  KDN_CHECK_ASSERT(pNvNames->Size() == pNvValues->Size());
  KDN_RETURN_OK;
}

void KDNHashTableNvSetValue::PrintValues() const
{
  KDN_TRACE_LINE("Name-Value-Set [", GetKey(), "]:");
  KDNTraceUtil::PrintHashTable(m_NvSet, 0, 1, CATUnicodeString(), 0);
}

const char* const KDNHashTableCatBaseUnknownNvSetValue::TypeName = "KDNHashTableCatBaseUnknownNvSetValue";

KDNHashTableCatBaseUnknownNvSetValue::KDNHashTableCatBaseUnknownNvSetValue(const CATUnicodeString& iKey,
                                                                           int iDimension)
    : KDNHashTableValue(iKey, TypeName),
      m_NvSet(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare, iDimension)
{
}

KDNHashTableCatBaseUnknownNvSetValue::~KDNHashTableCatBaseUnknownNvSetValue() { m_NvSet.ApplyDelete(); }

HRESULT KDNHashTableCatBaseUnknownNvSetValue::SetValue(const CATUnicodeString& usName,
                                                       const CATBaseUnknown_var& spValue)
{
  KDN_DEBUG_SCOPE("KDNHashTableCatBaseUnknownNvSetValue::SetValue");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);

  KDNHashTableCatBaseUnknownValue* pEntry = new KDNHashTableCatBaseUnknownValue(usName, spValue);
  HRESULT hr = KDNHashTableUtil::Insert(pEntry, &m_NvSet, 1, 0);
  if (FAILED(hr)) {
    delete pEntry;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNHashTableCatBaseUnknownNvSetValue::GetValue(const CATUnicodeString& usName,
                                                       CATBaseUnknown_var* pBaseUnknownOnValue) const
{
  KDN_DEBUG_SCOPE("KDNHashTableCatBaseUnknownNvSetValue::GetValue");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pBaseUnknownOnValue != NULL);

  KDNHashTableValue* pFound = nullptr;
  KDN_CHECK_HR(KDNHashTableUtil::Find(usName, &m_NvSet, &pFound, 1), "KDNHashTableUtil::Find");
  *pBaseUnknownOnValue = static_cast<KDNHashTableCatBaseUnknownValue*>(pFound)->GetValue();
  KDN_RETURN_OK;
}

HRESULT KDNHashTableCatBaseUnknownNvSetValue::RemoveValue(const CATUnicodeString& usName)
{
  KDN_DEBUG_SCOPE("KDNHashTableCatBaseUnknownNvSetValue::RemoveValue");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDNHashTableUtil::Remove(usName, &m_NvSet, 1, 1);
  KDN_RETURN_OK;
}

HRESULT KDNHashTableCatBaseUnknownNvSetValue::SetNvSet(const CATListValCATUnicodeString& NvNames,
                                                       const CATListValCATBaseUnknown_var& NvValues)
{
  KDN_DEBUG_SCOPE("KDNHashTableCatBaseUnknownNvSetValue::SetNvSet");
  KDN_CHECK_ASSERT(NvNames.Size() == NvValues.Size());
  for (int i = 1; i <= NvNames.Size(); i++) KDN_CHECK_HR(SetValue(NvNames[i], NvValues[i]), "SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNHashTableCatBaseUnknownNvSetValue::GetNvSet(CATListValCATUnicodeString* pNvNames,
                                                       CATListValCATBaseUnknown_var* pNvValues) const
{
  KDN_DEBUG_SCOPE("KDNHashTableCatBaseUnknownNvSetValue::GetNvSet");
  KDN_CHECK_ASSERT(pNvNames != NULL);
  KDN_CHECK_ASSERT(pNvValues != NULL);

  pNvNames->RemoveAll();
  pNvValues->RemoveAll();
  int position = 0;
  while (KDNHashTableCatBaseUnknownValue* pEntry = m_NvSet.Next(position)) {
    pNvNames->Append(pEntry->GetKey());
    pNvValues->Append(pEntry->GetValue());
  }
  KDN_CHECK_ASSERT(pNvNames->Size() == pNvValues->Size());
  KDN_RETURN_OK;
}

HRESULT KDNHashTableCatBaseUnknownNvSetValue::GetNvSetPtr(CATHashTabKDNHashTableCatBaseUnknownValue** ppNvSet)
{
  KDN_DEBUG_SCOPE("KDNHashTableCatBaseUnknownNvSetValue::GetNvSetPtr");
  KDN_CHECK_ASSERT(ppNvSet != NULL);
  KDN_CHECK_ASSERT(*ppNvSet == NULL);
  *ppNvSet = &m_NvSet;
  KDN_RETURN_OK;
}

// ---- object handles ---------------------------------------------------------------------

const char* const KDNHashTableCatBaseUnknownValue::TypeName = "KDNHashTableCatBaseUnknownValue";

KDNHashTableCatBaseUnknownValue::KDNHashTableCatBaseUnknownValue(const CATUnicodeString& iKey)
    : KDNHashTableValue(iKey, TypeName)
{
}

KDNHashTableCatBaseUnknownValue::KDNHashTableCatBaseUnknownValue(const CATUnicodeString& iKey,
                                                                 const CATBaseUnknown_var& iValue)
    : KDNHashTableValue(iKey, TypeName), m_spValue(iValue)
{
}

KDNHashTableCatBaseUnknownValue::~KDNHashTableCatBaseUnknownValue() = default;

HRESULT KDNHashTableCatBaseUnknownValue::ValueToString(CATUnicodeString* pusValue) const
{
  KDN_CHECK_ASSERT(pusValue != NULL);
  *pusValue = KDNTraceUtil::GetNodeString(m_spValue);
  KDN_RETURN_OK;
}

const char* const KDNHashTableCatBaseUnknownListValue::TypeName = "KDNHashTableCatBaseUnknownListValue";

KDNHashTableCatBaseUnknownListValue::KDNHashTableCatBaseUnknownListValue(const CATUnicodeString& iKey)
    : KDNHashTableValue(iKey, TypeName)
{
}

KDNHashTableCatBaseUnknownListValue::KDNHashTableCatBaseUnknownListValue(const CATUnicodeString& iKey,
                                                                         const CATListValCATBaseUnknown_var& iValues)
    : KDNHashTableValue(iKey, TypeName)
{
  m_Values.Append(iValues);
}

KDNHashTableCatBaseUnknownListValue::~KDNHashTableCatBaseUnknownListValue() { m_Values.RemoveAll(); }

void KDNHashTableCatBaseUnknownListValue::PushValue(const CATBaseUnknown_var& iValue, unsigned char iTrace)
{
  m_Values.Append(iValue);
  if (iTrace)
    KDN_TRACE_LINE("KDNHashTableCatBaseUnknownListValue::PushValue -> '", KDNTraceUtil::GetNodeString(iValue),
                   "', size after push:", m_Values.Size());
}

CATBaseUnknown_var KDNHashTableCatBaseUnknownListValue::PopValue()
{
  CATBaseUnknown_var spIBaseUnknown;
  const int size = m_Values.Size();
  if (size == 0) {
    KDN_TRACE_LINE("KDNHashTableCatBaseUnknownListValue::PopValue -> Size == 0 !");
  } else {
    spIBaseUnknown = m_Values[size];
    m_Values.RemovePosition(size);
    if (!spIBaseUnknown) KDN_TRACE_LINE("KDNHashTableCatBaseUnknownListValue::PopValue -> spIBaseUnknown == NULL_var !");
  }
  KDN_TRACE_LINE("KDNHashTableCatBaseUnknownListValue::PopValue -> '", KDNTraceUtil::GetNodeString(spIBaseUnknown),
                 "', size after pop:", m_Values.Size());
  return spIBaseUnknown;
}

void KDNHashTableCatBaseUnknownListValue::ReplaceValues(const CATListValCATBaseUnknown_var& iValues)
{
  if (&iValues == &m_Values) return;
  m_Values.RemoveAll();
  m_Values.Append(iValues);
}

// ---- pointers to records owned elsewhere ---------------------------------------------

const char* const KDNHashTableNodeAttributePtrValue::TypeName = "KDNHashTableNodeAttributePtrValue";

KDNHashTableNodeAttributePtrValue::KDNHashTableNodeAttributePtrValue(const CATUnicodeString& iKey,
                                                                     KDNNodeAttr* iNodeAttr, unsigned char iOwner)
    : KDNHashTableValue(iKey, TypeName), m_pNodeAttr(iNodeAttr), m_bOwner(iOwner)
{
}

KDNHashTableNodeAttributePtrValue::~KDNHashTableNodeAttributePtrValue()
{
  if (m_bOwner) delete m_pNodeAttr;
  m_pNodeAttr = nullptr;
}

const char* const KDNHashTableSchemaElementBasePtrValue::TypeName = "KDNHashTableSchemaElementBasePtrValue";

KDNHashTableSchemaElementBasePtrValue::KDNHashTableSchemaElementBasePtrValue(const CATUnicodeString& iKey)
    : KDNHashTableValue(iKey, TypeName), m_pElement(nullptr)
{
}

KDNHashTableSchemaElementBasePtrValue::KDNHashTableSchemaElementBasePtrValue(const CATUnicodeString& iKey,
                                                                             KDNSchemaElementBase* iElement)
    : KDNHashTableValue(iKey, TypeName), m_pElement(iElement)
{
}

KDNHashTableSchemaElementBasePtrValue::~KDNHashTableSchemaElementBasePtrValue() = default;

const char* const KDNHashTablePsnToBomPtrValue::TypeName = "KDNHashTablePsnToBomPtrValue";

KDNHashTablePsnToBomPtrValue::KDNHashTablePsnToBomPtrValue(const CATUnicodeString& iKey, PsnToBom* iPsnToBom)
    : KDNHashTableValue(iKey, TypeName), m_pPsnToBom(iPsnToBom)
{
}

KDNHashTablePsnToBomPtrValue::~KDNHashTablePsnToBomPtrValue() = default;

const char* const KDNHashTableKDNCatiaNodeForSyncValue::TypeName = "KDNHashTableKDNCatiaNodeForSyncValue";

KDNHashTableKDNCatiaNodeForSyncValue::KDNHashTableKDNCatiaNodeForSyncValue(const CATUnicodeString& iKey,
                                                                           KDNCatiaNodeForSync& iNode)
    : KDNHashTableValue(iKey, TypeName), m_pNode(&iNode)
{
}

KDNHashTableKDNCatiaNodeForSyncValue::~KDNHashTableKDNCatiaNodeForSyncValue() = default;

// ---- copies of records ------------------------------------------------------------------

const char* const KDNHashTablePsnNodeForUpdateValue::TypeName = "KDNHashTablePsnNodeForUpdateValue";

KDNHashTablePsnNodeForUpdateValue::KDNHashTablePsnNodeForUpdateValue(const CATUnicodeString& iKey,
                                                                     const KDNPsnNodeForUpdate& iNode)
    : KDNHashTableValue(iKey, TypeName), m_Node(iNode)
{
}

KDNHashTablePsnNodeForUpdateValue::~KDNHashTablePsnNodeForUpdateValue() = default;

HRESULT KDNHashTablePsnNodeForUpdateValue::ValueToString(CATUnicodeString* pusValue) const
{
  KDN_CHECK_ASSERT(pusValue != NULL);
  *pusValue = m_Node.ToString(TRUE);
  KDN_RETURN_OK;
}

const char* const KDNHashTableCustomSyncInfoValue::TypeName = "KDNHashTableCustomSyncInfoValue";

KDNHashTableCustomSyncInfoValue::KDNHashTableCustomSyncInfoValue(const CATUnicodeString& iKey,
                                                                 const KDNCustomSyncInfo& iInfo)
    : KDNHashTableValue(iKey, TypeName), m_Info(iInfo)
{
}

KDNHashTableCustomSyncInfoValue::~KDNHashTableCustomSyncInfoValue() = default;

const char* const KDNHashTableDownldFileInfoValue::TypeName = "KDNHashTableDownldFileInfoValue";

KDNHashTableDownldFileInfoValue::KDNHashTableDownldFileInfoValue(const CATUnicodeString& iKey,
                                                                 const DownloadFileInfo& iInfo)
    : KDNHashTableValue(iKey, TypeName),
      m_usArasModificationDate(iInfo.m_usArasModificationDate),
      m_ModificationDateOnDisk(iInfo.m_ModificationDateOnDisk)
{
}

KDNHashTableDownldFileInfoValue::~KDNHashTableDownldFileInfoValue() = default;

const char* const KDNHashTableFileStructureInfoValue::TypeName = "KDNHashTableFileStructureInfoValue";

KDNHashTableFileStructureInfoValue::KDNHashTableFileStructureInfoValue(const CATUnicodeString& iKey)
    : KDNHashTableValue(iKey, TypeName)
{
}

KDNHashTableFileStructureInfoValue::KDNHashTableFileStructureInfoValue(const CATUnicodeString& iKey,
                                                                       const CATUnicodeString& iFileName)
    : KDNHashTableValue(iKey, TypeName), m_usFileName(iFileName)
{
}

KDNHashTableFileStructureInfoValue::~KDNHashTableFileStructureInfoValue()
{
  m_PsnNodes.RemoveAll();
  m_FileRepNodes.RemoveAll();
}

void KDNHashTableFileStructureInfoValue::AddPsnNode(const CATIProduct_var& spIProductOnPsnNode)
{
  m_PsnNodes.Append(spIProductOnPsnNode);
}

void KDNHashTableFileStructureInfoValue::AddRepNode(const KDNIRepNode_var& spIRepNode)
{
  m_FileRepNodes.Append(spIRepNode);
}

HRESULT KDNHashTableFileStructureInfoValue::GetData(CATUnicodeString* pusFileName,
                                                    CATListValCATBaseUnknown_var* pPsnNodeList,
                                                    CATListValCATBaseUnknown_var* pRepNodeList) const
{
  KDN_CHECK_ASSERT(pusFileName != NULL);
  KDN_CHECK_ASSERT(pPsnNodeList != NULL);
  KDN_CHECK_ASSERT(pRepNodeList != NULL);
  *pusFileName = m_usFileName;
  *pPsnNodeList = m_PsnNodes;
  *pRepNodeList = m_FileRepNodes;
  KDN_RETURN_OK;
}

void KDNHashTableFileStructureInfoValue::Print() const
{
  KDN_TRACE_LINE("FileStructureInfo: m_usFileName:[", m_usFileName, "]", ", m_PsnNodes.Size():[", m_PsnNodes.Size(),
                 "]", ", m_FileRepNodes.Size():[", m_FileRepNodes.Size(), "]");
}
