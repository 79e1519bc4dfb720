// The CAD-to-BOM mapping: its records, the lookup by CAD key, the two flags
// and the root it is bound to.

#include "KDNSyncToBom.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTablePsnToBomPtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

// Keeps one PsnToBom record per added product and finds it through a hash table keyed by the CAD
// key. m_Records owns the records, while the table merely points to them, so adding, removing and
// clearing have to change both. The keys are taken when a record is inserted; after they change,
// RefreshCadIds has to rebuild the table before lookups can be relied on. Pointers given out by
// the lookups are borrowed and end with RemovePsnToBom or Clear.
KDNSyncToBom g_KDNSyncToBom;

KDNSyncToBom::KDNSyncToBom()
    : m_pCadKeyTable(nullptr), m_bNewElementsDetected(0), m_bSyncToBomVisible(0)
{
}

KDNSyncToBom::~KDNSyncToBom()
{
  // The records are deleted through the list and not through the table, because a record whose key
  // was taken over by a later one is no longer in the table.
  for (int i = 1; i <= m_Records.Size(); i++) delete m_Records[i];
  m_Records.RemoveAll();
  if (m_pCadKeyTable) {
    KDNHashTableUtil::RemoveAll(m_pCadKeyTable, 1);
    delete m_pCadKeyTable;
  }
}

CATHashTabKDNHashTablePsnToBomPtrValue* KDNSyncToBom::Table() const
{
  // Made on first use: the size classes are set when the library is loaded.
  if (!m_pCadKeyTable)
    m_pCadKeyTable = new CATHashTabKDNHashTablePsnToBomPtrValue(
        KDNHashTablePsnToBomPtrValue::Hash, KDNHashTablePsnToBomPtrValue::Compare,
        KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  return m_pCadKeyTable;
}

HRESULT KDNSyncToBom::InsertIntoTable(PsnToBom* pPsnToBom)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::InsertIntoTable");
  KDNHashTablePsnToBomPtrValue* pValue = new KDNHashTablePsnToBomPtrValue(pPsnToBom->GetCadPdmKey(), pPsnToBom);
  // A record with the same key replaces the entry before it: after A and then B are added with key
  // K, a lookup of K gives B, while A remains in m_Records.
  const HRESULT hr = KDNHashTableUtil::Insert(pValue, Table(), 1, 0);
  if (FAILED(hr)) delete pValue;
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::AddPsnToBom(const CATIProduct_var& spProduct, const CATListValCATUnicodeString& PossiblePartKeys,
                                  const unsigned char& bUsePart, PsnToBom** ppPsnToBom)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::AddPsnToBom");
  KDN_CHECK_VAR(spProduct);
  PsnToBom* pPsnToBom = new PsnToBom(spProduct, PossiblePartKeys);
  pPsnToBom->SetUsePart(bUsePart);
  KDN_CHECK_HR(AddPsnToBom(pPsnToBom), "KDNSyncToBom::AddPsnToBom");
  // The caller gets a pointer to use, not to delete; the record already belongs to m_Records.
  if (ppPsnToBom) *ppPsnToBom = pPsnToBom;
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::AddPsnToBom(PsnToBom* pPsnToBom)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::AddPsnToBom");
  KDN_CHECK_ASSERT(pPsnToBom != NULL);
  // Appended before the table insert, so the record is owned by the list even if the insert fails.
  // The caller must not delete it after a failure.
  m_Records.Append(pPsnToBom);
  KDN_CHECK_HR(InsertIntoTable(pPsnToBom), "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::GetPsnToBom(const CATIProduct_var& spProduct, PsnToBom** ppPsnToBom,
                                  unsigned char* pbMapped) const
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::GetPsnToBom");
  KDN_CHECK_VAR(spProduct);
  // Both results are cleared before the lookup, so that a failure leaves null and 0 instead of old
  // values.
  if (ppPsnToBom) *ppPsnToBom = nullptr;
  if (pbMapped) *pbMapped = 0;
  KDNIPdmNode_var spIPdmNodeOnProduct;
  KDN_CHECK_HR(PsnToBomChild::GetCatiaFileNode(spProduct, &spIPdmNodeOnProduct), "PsnToBomChild::GetCatiaFileNode");
  // No table means that no record was ever inserted. The lookup fails just as for an unknown key
  // and does not create the table.
  if (!m_pCadKeyTable) KDN_RETURN_FAIL;
  KDNHashTableValue* pValue = nullptr;
  const HRESULT hr = KDNHashTableUtil::Find(spIPdmNodeOnProduct->GetPdmKey(), m_pCadKeyTable, &pValue, 0);
  if (FAILED(hr) || !pValue) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  PsnToBom* pPsnToBom = static_cast<KDNHashTablePsnToBomPtrValue*>(pValue)->GetPtr();
  KDN_CHECK_ASSERT(pPsnToBom != NULL);
  if (ppPsnToBom) *ppPsnToBom = pPsnToBom;
  if (pbMapped) *pbMapped = pPsnToBom->IsMapped();
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::GetPsnToBomByCad(const CATUnicodeString& usCadPdmKey, PsnToBom** ppPsnToBom) const
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::GetPsnToBomByCad");
  KDN_CHECK_ASSERT(ppPsnToBom != NULL);
  // On failure the caller's pointer is left as it was, unlike in GetPsnToBom, so the result has to
  // be checked before the pointer is used.
  if (!m_pCadKeyTable) KDN_RETURN_FAIL;
  KDNHashTableValue* pValue = nullptr;
  const HRESULT hr = KDNHashTableUtil::Find(usCadPdmKey, m_pCadKeyTable, &pValue, 0);
  if (FAILED(hr) || !pValue) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  *ppPsnToBom = static_cast<KDNHashTablePsnToBomPtrValue*>(pValue)->GetPtr();
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::RemovePsnToBom(PsnToBom* pPsnToBom)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::RemovePsnToBom");
  KDN_CHECK_ASSERT(pPsnToBom != NULL);
  if (m_pCadKeyTable) {
    // Only the entry that points to this record: a later record with the
    // same CAD key keeps its entry.
    KDNHashTableValue* pValue = nullptr;
    HRESULT hr = KDNHashTableUtil::Find(pPsnToBom->GetCadPdmKey(), m_pCadKeyTable, &pValue, 0);
    if (SUCCEEDED(hr) && pValue && static_cast<KDNHashTablePsnToBomPtrValue*>(pValue)->GetPtr() == pPsnToBom) {
      // This has to come before the record is deleted below, since the key is read from the
      // record.
      hr = KDNHashTableUtil::Remove(pPsnToBom->GetCadPdmKey(), m_pCadKeyTable, 1);
      KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Remove");
    } else {
      KDNErrorUtil::ForgetError(hr);
    }
  }
  const int iPosition = m_Records.Locate(pPsnToBom);
  // Only a record found in the list is deleted; a pointer that is not in it is left alone and the
  // call still succeeds.
  if (iPosition > 0) {
    m_Records.RemovePosition(iPosition);
    delete pPsnToBom;
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::RefreshCadIds()
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::RefreshCadIds");
  // The table is emptied first because entries under the old keys would otherwise remain.
  // Inserting again in list order keeps the rule that the later of two records with the same key
  // is found.
  if (m_pCadKeyTable) KDNHashTableUtil::RemoveAll(m_pCadKeyTable, 1);
  for (int i = 1; i <= m_Records.Size(); i++) {
    PsnToBom* pPsnToBom = m_Records[i];
    KDN_CHECK_ASSERT(pPsnToBom != NULL);
    pPsnToBom->RefreshCadId();
    KDN_CHECK_HR(InsertIntoTable(pPsnToBom), "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::ResetInsertedCad()
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::ResetInsertedCad");
  for (int i = 1; i <= m_Records.Size(); i++) {
    PsnToBom* pPsnToBom = m_Records[i];
    KDN_CHECK_ASSERT(pPsnToBom != NULL);
    pPsnToBom->ResetPartForInsertedCad();
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::Clear()
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::Clear");
  // The entries go before the records, so that none points to a deleted one. The empty table
  // itself is kept for the next mapping.
  if (m_pCadKeyTable) KDNHashTableUtil::RemoveAll(m_pCadKeyTable, 1);
  for (int i = 1; i <= m_Records.Size(); i++) delete m_Records[i];
  m_Records.RemoveAll();
  m_bNewElementsDetected = 0;
  m_bSyncToBomVisible = 0;
  m_spProductOnMappingRoot = NULL_var;
  KDN_RETURN_OK;
}

unsigned char KDNSyncToBom::IsMappingRoot(const CATIProduct_var& spProductOnRoot) const
{
  // As long as no root is bound, as after Clear, each product passes as the mapping root; once one
  // is bound, only that product does.
  return !m_spProductOnMappingRoot || m_spProductOnMappingRoot == spProductOnRoot;
}
