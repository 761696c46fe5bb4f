/*
 * Gives the text to `_sendMessageOther` on iPhone builds and drops it elsewhere;
 * TargetConditionals.h must come before the TARGET_OS_IPHONE test.
 */
#include "bridge/parvane_other_messages_binding.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#if defined(__APPLE__) && TARGET_OS_IPHONE
extern "C" void _sendMessageOther(const char* message);

void ParvaneOtherMessagesBinding::sendMessage(const std::string& appSignature) { _sendMessageOther(appSignature.c_str()); }
#else
void ParvaneOtherMessagesBinding::sendMessage(const std::string&) {}
#endif
