#pragma once

#include <QString>

#include <stdexcept>

// An error raised in the middle of a user command. It carries a finished text (a formatted
// message or a tool's output); the command's handler shows it in an error box.
class EAppError : public std::runtime_error {
public:
    explicit EAppError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& message() const { return FMessage; }

private:
    QString FMessage;
};
