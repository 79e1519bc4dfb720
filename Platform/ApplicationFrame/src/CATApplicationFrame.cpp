// The application frame of the session.

#include "CATApplicationFrame.h"

CATImplementClassNotCreatable(CATApplicationFrame, Implementation, CATBaseUnknown, CATNull);

CATApplicationFrame::CATApplicationFrame() = default;

CATApplicationFrame::~CATApplicationFrame() = default;

CATApplicationFrame* CATApplicationFrame::GetFrame() { return nullptr; }
