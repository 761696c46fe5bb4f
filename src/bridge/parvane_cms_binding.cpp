/*
 * Hands the text to `_sendMessage` as a C string; its C linkage keeps the symbol name unmangled
 * for linking.
 */
#include "bridge/parvane_cms_binding.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#if defined(__APPLE__) && TARGET_OS_IPHONE
extern "C" void _sendMessage(const char* message);

void ParvaneCMSBinding::sendMessage(const std::string& appSignature) { _sendMessage(appSignature.c_str()); }
#else
void ParvaneCMSBinding::sendMessage(const std::string&) {}
#endif
