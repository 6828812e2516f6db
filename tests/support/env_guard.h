#pragma once
// An environment variable set or unset for one test.

#include <QString>
#include <optional>

namespace tambly::testing {

// Sets or unsets an environment variable for one test and restores it after.
class EnvGuard {
  public:
    EnvGuard(const char* name, const std::optional<QString>& value)
        : name_(name),
          saved_(qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name))
                                                 : std::nullopt) {
        if (value) {
            qputenv(name_, value->toLocal8Bit());
        } else {
            qunsetenv(name_);
        }
    }
    ~EnvGuard() {
        if (saved_) {
            qputenv(name_, saved_->toLocal8Bit());
        } else {
            qunsetenv(name_);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

  private:
    const char* name_;
    std::optional<QString> saved_;
};

}  // namespace tambly::testing
