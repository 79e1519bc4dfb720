#ifndef KDNDlgCombo_h
#define KDNDlgCombo_h
// The combo box of the schema-driven forms. It knows whether it is the
// form's corresponding-part combo (its name is the schema setting
// "CorrespondingPartWidgetName") and then traces its making, its end and
// each request for its selection notification with its command path.

#include "CATDlgCombo.h"
#include "CATString.h"

class CATNotification;

class KDNDlgCombo : public CATDlgCombo {
 public:
  KDNDlgCombo(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);
  // Hides the platform's operation of the same name.
  CATNotification* GetComboSelectNotification();
  unsigned char IsCorrespondingPart() const { return m_bIsCorrespondingPart; }

 protected:
  ~KDNDlgCombo() override;

 private:
  void TraceIfCorrespondingPart(const char* pcWhat) const;
  CATString m_Name;
  unsigned char m_bIsCorrespondingPart;
};

#endif
