#ifndef KDNCommandProgressTask_h
#define KDNCommandProgressTask_h
// The progress task of a command that runs its work under the progress
// window: the window calls the command's PerformTask, and asks for its
// catalogue and icon, through it. The command outlives the task.

#include "CATIProgressTask.h"
#include "CATString.h"

template <class Command>
class KDNCommandProgressTask : public CATIProgressTask {
 public:
  explicit KDNCommandProgressTask(Command* pCmd) : m_pCmd(pCmd) {}
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pData) override {
    return m_pCmd->PerformTask(pIProgressTaskUI, pData);
  }
  HRESULT GetCatalogName(CATString* pCatalogName) override { return m_pCmd->GetCatalogName(pCatalogName); }
  HRESULT GetIcon(CATString* pIconName) override { return m_pCmd->GetIcon(pIconName); }

 private:
  Command* m_pCmd;
};

#endif
