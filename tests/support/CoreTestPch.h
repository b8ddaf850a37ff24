// Precompiled for the core test programs. Never included by hand.
#pragma once

#include "../../src/pch/CorePch.h"

#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
