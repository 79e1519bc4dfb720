// Temporary auxiliary-file marks of the load registry.

#include "KDNAuxFileMarkGuard.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNLoadManager.h"

// Sets the auxiliary-file mark of a product in g_KDNLoadManager for a limited time and puts the
// former state back when the guard is destroyed. Set reads the former mark and part type before
// its first change; the destructor writes them back, or removes the mark if there was none. Moving
// a guard hands that duty to the new one.
KDNAuxFileMarkGuard::KDNAuxFileMarkGuard(const CATIProduct_var& spIProduct) : m_spIProduct(spIProduct) {}

KDNAuxFileMarkGuard::KDNAuxFileMarkGuard(KDNAuxFileMarkGuard&& iOther) noexcept
    : m_spIProduct(iOther.m_spIProduct),
      m_bSet(iOther.m_bSet),
      m_bHadMark(iOther.m_bHadMark),
      m_bPreviousMark(iOther.m_bPreviousMark),
      m_usPreviousPartType(iOther.m_usPreviousPartType) {
  iOther.m_bSet = FALSE;
}

HRESULT KDNAuxFileMarkGuard::Set(unsigned char bValue) {
  // A later Set must not read again, or it would take its own mark for the former one.
  if (!m_bSet) {
    // Both values first: the mark and its part type.
    unsigned char bMark = FALSE;
    CATUnicodeString usPartType;
    HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(m_spIProduct, &bMark, NULL, FALSE);
    m_bHadMark = SUCCEEDED(hr);
    KDNErrorUtil::ForgetError(hr);
    if (m_bHadMark) {
      hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(m_spIProduct, &bMark, &usPartType, FALSE);
      KDNErrorUtil::ForgetError(hr);
    }
    m_bPreviousMark = bMark;
    m_usPreviousPartType = usPartType;
  }
  const HRESULT hr = g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spIProduct, bValue, "", FALSE);
  // After a failed first Set the destructor changes nothing.
  if (SUCCEEDED(hr)) m_bSet = TRUE;
  return hr;
}

KDNAuxFileMarkGuard::~KDNAuxFileMarkGuard() {
  if (!m_bSet) return;
  const HRESULT hr = m_bHadMark ? g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spIProduct, m_bPreviousMark,
                                                                            m_usPreviousPartType, FALSE)
                                : g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(m_spIProduct);
  KDN_CHECK_HR_TRACE(hr, "KDNAuxFileMarkGuard restore");
  KDNErrorUtil::ForgetError(hr);
}
