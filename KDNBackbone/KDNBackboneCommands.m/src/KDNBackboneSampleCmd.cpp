// The sample and the dummy command of the backbone bridge.

#include "KDNBackboneSampleCmd.h"

#include <iostream>
#include <new>

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDocument.h"
#include "CATDlgNotify.h"

CATCommand* fctCreateKDNBackboneSampleCmd(void*) { return new (std::nothrow) KDNBackboneSampleCmd(); }
CATImplementCommandCreation(KDNBackboneSampleCmd);
CATCommand* fctCreateKDNDummyCmd(void*) { return new (std::nothrow) KDNDummyCmd(); }
CATImplementCommandCreation(KDNDummyCmd);

KDNBackboneSampleCmd::KDNBackboneSampleCmd() : CATCommand(nullptr, CATString()) {}
KDNBackboneSampleCmd::~KDNBackboneSampleCmd() {}

CATStatusChangeRC KDNBackboneSampleCmd::Activate(CATCommand*, CATNotification*) {
  std::cout << "KDNBackboneSampleCmd::GetParametersFromSender -> m_usParametersFromSender:'"
            << m_usParametersFromSender.ConvertToChar() << "'" << std::endl;
  // Under CATIA's application window; before the frame exists it has no parent.
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDlgNotify* pNotify =
      new CATDlgNotify(pFrame ? pFrame->GetApplicationDocument() : nullptr, "DummyWindowId", 0x4000200);
  pNotify->DisplayBlocked(m_usParametersFromSender, "Message from Sender");
  pNotify->RequestDelayedDestruction();
  RequestDelayedDestruction();
  return (CATStatusChangeRC)0;
}

CATStatusChangeRC KDNBackboneSampleCmd::Desactivate(CATCommand*, CATNotification*) { return (CATStatusChangeRC)0; }

CATStatusChangeRC KDNBackboneSampleCmd::Cancel(CATCommand*, CATNotification*) {
  RequestDelayedDestruction();
  return (CATStatusChangeRC)0;
}

HRESULT KDNBackboneSampleCmd::SetParametersFromSender(const CATUnicodeString& usParametersFromSender) {
  m_usParametersFromSender = usParametersFromSender;
  return S_OK;
}

KDNDummyCmd::KDNDummyCmd() : CATCommand(nullptr, CATString()) {}
KDNDummyCmd::~KDNDummyCmd() {}
