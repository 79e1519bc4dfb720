#ifndef KDNListener_h
#define KDNListener_h
// The listener: a console program that takes a command and a structure
// document over a WebSocket connection on the loopback address, writes the
// document as "KdnToCatia.xml" into its exchange folder and starts the
// launcher, which runs the sender into the user's session.

#include <string>

struct ListenerConfig {
  std::string LOG_DIR;
  int LOG_LEVEL = 2;
  int PORT = 8181;
  std::string CATSTART_PATH;
  std::string CATIA_ENV_FILE;
  std::string CATIA_ENV_DIR;
  std::string KDN_DIR;
  std::string KDN_XMAP;
  std::string KDN_CERTIFICATE_FILE;
  std::string KDN_KEY_FILE;
  std::string CREO_BATCH_FILE;
  // Origins a browser page may connect from (comma-separated); an upgrade
  // with any other Origin header is refused.
  std::string ALLOWED_ORIGINS;
  // An owner-only file holding the token a client must offer as its
  // WebSocket sub-protocol; none: no token asked for.
  std::string TOKEN_FILE;
  int HANDSHAKE_TIMEOUT = 30;
  int READ_TIMEOUT = 30;
  int LAUNCHER_TIMEOUT = 1800;
  int MAX_WAITING = 16;
};

// ---- configuration (KDNListenerConfig.cpp) ----
int loadListenerConfig(ListenerConfig* pConfig);
void dumpListenerConfig(const ListenerConfig& Config);
int parseLogLevel(const std::string& sText);
// The whole number of the text into *pValue: 0, or 1 (said on the console,
// "KEY [TEXT] is not WHAT from MIN to MAX") when the text holds anything but
// digits or the number lies outside iMin to iMax; an empty text leaves
// *pValue as it is.
int parseBoundedNumber(const std::string& sKey, const std::string& sText, const char* pcWhat, int iMin, int iMax,
                       int* pValue);
// The port of the text into *pPort, 1 to 65535; an empty text gives the
// default 8181.
int parsePort(const std::string& sText, int* pPort);
// The bounds of the time-outs (seconds) and of the clients that may wait.
constexpr int kMaxTimeoutSeconds = 86400;
constexpr int kMaxWaiting = 4096;

// ---- log (KDNListenerLog.cpp) ----
int openListenerLog(const ListenerConfig& Config);
void closeListenerLog();
void logDebug(const char* pcComponent, const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
void logInfo(const char* pcComponent, const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* pcComponent, const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
void logConsole(const char* pcComponent, const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));

// ---- command execution (KDNListenerExecute.cpp) ----
int getKdnCommandString(const std::string& sMessage, std::string* psCommand);
int executeKdnCommand(const ListenerConfig* pConfig, const std::string& sCommand, const std::string& sStructure,
                      std::string* psResponse);
// The exchange folder (made for the user alone when it is the default one);
// "" when it cannot be used.
std::string listenerExchangeFolder(const ListenerConfig& Config);
// Whether the exchange folder can take the exchange file: 0, or 1 (logged,
// "The exchange folder ... does not exist: not started", ...) when the
// configured folder is missing, is no folder or cannot be written, or the
// default one cannot be made for the user alone. Checked at start.
int checkExchangeFolder(const ListenerConfig& Config);
// Ends the launcher that runs now and every program it started (the
// listener's stop, once its wait is over); nothing when none runs.
void endRunningLauncher();
// Removes the temporaries of the exchange file that listeners which no
// longer run left in the exchange folder (killed while writing): only names
// of the listener's own form, files of the user's own.
void removeStaleTemporaries(const ListenerConfig& Config);
int WriteToDir(const std::string& sFolder, const std::string& sFileName, const std::string& sText);

#endif
