// The message log of the fuzz targets: lines are dropped, so that the log
// does not grow over millions of runs.
#pragma once

#include <string>

#include "core/message_sink.h"

class NullLog : public MessageLog {
public:
    void AppendLine(const std::string&) override {}
};
