#ifndef KDNCallbackId_h
#define KDNCallbackId_h
// The identifier of one callback a dialog has registered, kept so that the
// dialog can remove its callbacks when it ends (CATListValKDNCallbackId).
// A plain value: 0 by default.

class KDNCallbackId {
 public:
  KDNCallbackId() = default;
  KDNCallbackId(int iCallbackId) : m_iCallbackId(iCallbackId) {}
  KDNCallbackId(const KDNCallbackId& iOther) = default;
  KDNCallbackId& operator=(const KDNCallbackId& iOther) = default;
  ~KDNCallbackId() = default;

  int GetCallbackId() const { return m_iCallbackId; }

  // 1 when both hold the same identifier, else 0.
  int operator==(const KDNCallbackId& iOther) const { return m_iCallbackId == iOther.m_iCallbackId ? 1 : 0; }
  int operator!=(const KDNCallbackId& iOther) const { return m_iCallbackId != iOther.m_iCallbackId ? 1 : 0; }

 private:
  int m_iCallbackId = 0;
};

#endif
