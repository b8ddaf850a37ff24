#pragma once

// How far back a listing of work-log records reaches.
enum class WorkLogRange { All, Week, Month };
