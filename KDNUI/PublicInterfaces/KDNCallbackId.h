#ifndef KDNCallbackId_h
#define KDNCallbackId_h
// The number of one notification callback a dialog set
// (CATCommand::AddAnalyseNotificationCB); 0 means none. A value record:
// copied, assigned and compared by its number.

class KDNCallbackId {
 public:
  KDNCallbackId() = default;
  KDNCallbackId(int iId) : m_iId(iId) {}

  int GetId() const { return m_iId; }
  int operator==(const KDNCallbackId& iOther) const { return m_iId == iOther.m_iId; }
  int operator!=(const KDNCallbackId& iOther) const { return m_iId != iOther.m_iId; }

 private:
  int m_iId = 0;
};

#endif
