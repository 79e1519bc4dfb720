// Giving the heap's free pages back (see KDNMemoryUtil.h).

#include "KDNMemoryUtil.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "CATXMLPool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void TrimTheFreeHeap() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

// Set once the worker below has ended (at the process's exit): an ask of a
// later destructor is then served at once, on its own thread.
std::atomic<bool> g_bGiveBackWorkerGone{false};

// The one worker. Rounds are counted: an ask is done once a round that began
// after it has ended.
class GiveBackWorker {
 public:
  ~GiveBackWorker() {
    g_bGiveBackWorkerGone = true;
    std::thread Worker;
    {
      std::lock_guard<std::mutex> Lock(m_Mutex);
      m_bStopping = true;
      Worker = std::move(m_Worker);
    }
    m_Wake.notify_all();
    if (Worker.joinable()) Worker.join();
  }

  void Ask() {
    std::unique_lock<std::mutex> Lock(m_Mutex);
    if (m_bStopping) {
      // At the process's exit: done here, as before there was a worker.
      Lock.unlock();
      TrimTheFreeHeap();
      return;
    }
    ++m_Asked;
    if (!m_Worker.joinable()) {
      try {
        m_Worker = std::thread([this] { Serve(); });
      } catch (const std::system_error&) {
        // No thread to be had: done here.
        m_Asked = m_Done;
        Lock.unlock();
        TrimTheFreeHeap();
        return;
      }
    }
    Lock.unlock();
    m_Wake.notify_all();
  }

  void Wait() {
    std::unique_lock<std::mutex> Lock(m_Mutex);
    const unsigned long Target = m_Asked;
    m_Idle.wait(Lock, [&] { return m_Done >= Target || !m_Worker.joinable(); });
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> Lock(m_Mutex);
    for (;;) {
      m_Wake.wait(Lock, [&] { return m_bStopping || m_Done < m_Asked; });
      if (m_bStopping) break;
      // Every ask so far is served by this round.
      const unsigned long Round = m_Asked;
      Lock.unlock();
      TrimTheFreeHeap();
      Lock.lock();
      m_Done = Round;
      m_Idle.notify_all();
    }
    m_Done = m_Asked;
    m_Idle.notify_all();
  }

  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::condition_variable m_Idle;
  std::thread m_Worker;
  unsigned long m_Asked = 0;
  unsigned long m_Done = 0;
  bool m_bStopping = false;
};

GiveBackWorker g_GiveBackWorker;

}  // namespace

void KDNMemoryUtil::GiveBackFreedMemory() {
  if (g_bGiveBackWorkerGone)
    TrimTheFreeHeap();
  else
    g_GiveBackWorker.Ask();
}

void KDNMemoryUtil::WaitForGiveBack() {
  CATXMLPool::WaitForReturnedPages();
  if (!g_bGiveBackWorkerGone) g_GiveBackWorker.Wait();
}
